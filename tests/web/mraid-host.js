// A recording stand-in for an ad host's MRAID (version 2 or 3), put in the
// page before its own script runs, as an ad network's test container does.
// The page's calls are recorded in window.hostRecord: [name, ...arguments];
// the test drives the host through window.host:
//   host.ready()              the host becomes ready (state "default")
//   host.viewable(yes)        viewableChange (MRAID 2's word)
//   host.exposure(percent)    exposureChange (MRAID 3's word)
//   host.close()              stateChange "hidden"
"use strict";

// Options: version "2.0" or "3.0"; ready (at load, else when the test says);
// viewable (what isViewable() answers at first).
function installHost(page, {version = "2.0", ready = false, viewable = true} = {}) {
    return page.evaluateOnNewDocument((version, readyAtLoad, viewableAtLoad) => {
        const listeners = {};
        const record = (window.hostRecord = []);
        let state = readyAtLoad ? "default" : "loading";
        let viewable = viewableAtLoad;
        const fire = (name, ...args) => (listeners[name] || []).slice().forEach((f) => f(...args));
        const known = ["ready", "error", "stateChange", "viewableChange", "sizeChange"];
        if (version.startsWith("3")) known.push("exposureChange", "audioVolumeChange");
        window.mraid = {
            getVersion: () => (record.push(["getVersion"]), version),
            getState: () => (record.push(["getState"]), state),
            isViewable: () => (record.push(["isViewable"]), viewable),
            addEventListener: (name, f) => {
                record.push(["addEventListener", name]);
                // A host answers an event it does not have with an error event.
                if (!known.includes(name)) return fire("error", "unknown event " + name, "addEventListener");
                (listeners[name] ||= []).push(f);
            },
            removeEventListener: (name, f) => {
                record.push(["removeEventListener", name]);
                listeners[name] = (listeners[name] || []).filter((g) => g !== f);
            },
            open: (url) => record.push(["open", url]),
        };
        window.host = {
            ready() {
                state = "default";
                fire("ready");
            },
            viewable(yes) {
                viewable = yes;
                fire("viewableChange", yes);
            },
            exposure(percent) {
                const rect = percent > 0 ? {x: 0, y: 0, width: 390, height: Math.round(8.44 * percent)} : null;
                fire("exposureChange", percent, rect, null);
            },
            close() {
                state = "hidden";
                fire("stateChange", "hidden");
            },
        };
    }, version, ready, viewable);
}

// The host's record, and the store pages opened through it.
const hostRecord = (game) => game.read(() => window.hostRecord);
const opened = async (game) => (await hostRecord(game)).filter((c) => c[0] === "open").map((c) => c[1]);

module.exports = {installHost, hostRecord, opened};
