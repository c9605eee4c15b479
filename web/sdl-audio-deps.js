// SDL2's audio back end calls these page functions from its inline JavaScript;
// emscripten's own SDL port would pull them in, a library built from source
// does not. Linking this library's one (empty) function brings them along.
mergeInto(LibraryManager.library, {
  cashier_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  cashier_sdl_audio_deps: function() {},
});
