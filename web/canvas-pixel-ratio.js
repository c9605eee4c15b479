// The pixel ratio that SDL2's window back end sizes the page's canvas by: the
// device's, unless the game's browser back end has set a lower one to keep
// the canvas within what the GPU draws (Module.canvasPixelRatio, see
// BrowserPage::PortraitArea). This stands in for emscripten's own function.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    return Module['canvasPixelRatio'] || (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
