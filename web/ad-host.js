// The playable's ad host, as ad networks test it: where the page has MRAID
// (window.mraid, version 2 or 3) the game starts only once the host is ready,
// and is held while the host says the ad cannot be seen (isViewable() and
// viewableChange; with MRAID 3, exposureChange, whose share of the ad on the
// screen is then what counts); the store opens through the host. Without a
// host the page is the whole ad: the game starts at once and is always seen.
//
//   Module.adHost.ready      a promise of the host (null without one), once ready
//   Module.adHost.viewable() whether the ad can be seen now
//   Module.adHost.open(url)  opens the store page, through the host once ready
// The game hears every change of viewable() through Module._playable_viewable.
"use strict";
Module.adHost = (function () {
    var mraid = window.mraid || null;
    var viewable = true;

    function tell(seen) {
        seen = !!seen;
        if (seen === viewable) return;
        viewable = seen;
        // Before the game runs it reads viewable() as it starts.
        if (Module.calledRun) Module._playable_viewable(seen ? 1 : 0);
    }

    function call(name, fallback) {
        try {
            return typeof mraid[name] === "function" ? mraid[name]() : fallback;
        } catch (e) {
            return fallback;
        }
    }

    // A boolean from the host, which some send as the text "true" or "false".
    function yes(value) {
        return value === true || value === "true";
    }

    function follow() {
        var exposureHeard = false; // MRAID 3's own report, once it came, overrules the older one
        var closed = false;
        var seen = yes(call("isViewable", true));
        var update = function () { tell(seen && !closed); };
        mraid.addEventListener("viewableChange", function (value) {
            if (exposureHeard) return;
            seen = yes(value);
            update();
        });
        if (/^3/.test(String(call("getVersion", "")))) {
            mraid.addEventListener("exposureChange", function (exposedPercentage) {
                exposureHeard = true;
                seen = Number(exposedPercentage) > 0;
                update();
            });
        }
        // A closed ad is not seen either, whatever the host last said.
        mraid.addEventListener("stateChange", function (state) {
            closed = state === "hidden";
            update();
        });
        update();
    }

    var ready = new Promise(function (resolve) {
        if (!mraid || typeof mraid.addEventListener !== "function") return resolve(null);
        if (call("getState", "default") !== "loading") return resolve(mraid);
        var once = function () {
            if (typeof mraid.removeEventListener === "function") mraid.removeEventListener("ready", once);
            resolve(mraid);
        };
        mraid.addEventListener("ready", once);
    }).then(function (host) {
        if (host) follow();
        return host;
    });

    var opening = false; // taps while the host gets ready open the store once
    function open(url) {
        if (opening) return;
        opening = true;
        ready.then(function (host) {
            opening = false;
            if (host) host.open(url);
            else window.open(url, "_blank");
        });
    }

    return {ready: ready, viewable: function () { return viewable; }, open: open};
})();
