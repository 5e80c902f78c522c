// The page's side of the game, run before the program starts (linked in as --pre-js): the data
// folder kept in IndexedDB, the command line, audio unlocked by the first touch, fullscreen and
// landscape on phones.

// [SECTION] the data folder: /shopkeep in memory, copied from IndexedDB before main() runs and
// back after every frame that stored settings (engine/platform/browser/data_folder_sync.cpp).
// IDBFS writes every changed file in one IndexedDB transaction, so a tab closed during a copy
// keeps the copy before it whole.
Module['arguments'] = ['--data-dir', '/shopkeep'];
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/shopkeep');
  FS.mount(IDBFS, {}, '/shopkeep');
  addRunDependency('shopkeep-data-folder');
  FS.syncfs(true, function (error) {
    if (error) err('PAGE: the stored game could not be read from IndexedDB (' + error + '); ' +
                   'playing with a new one');
    removeRunDependency('shopkeep-data-folder');
  });
}]);

// One copy at a time: asked for while one runs, another follows it (with whatever changed).
var keeping = { running: false, again: false, failing: false };
Module['keepDataFolder'] = function () {
  if (keeping.running) {
    keeping.again = true;
    return;
  }
  keeping.running = true;
  FS.syncfs(false, function (error) {
    keeping.running = false;
    // Said once while it goes on failing (private browsing may refuse IndexedDB), again after
    // a copy that worked.
    if (error && !keeping.failing) err('PAGE: the game could not be stored in IndexedDB (' +
                                       error + '); progress is kept only until the tab closes');
    keeping.failing = !!error;
    if (keeping.again) {
      keeping.again = false;
      Module['keepDataFolder']();
    }
  });
};
// True while nothing waits to be copied (for the page's test, before it reloads).
Module['dataFolderKept'] = function () {
  return !keeping.running && !keeping.again;
};
// Leaving the tab (switching apps on a phone) copies whatever else changed (logs, caches).
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module['calledRun']) Module['keepDataFolder']();
});

// [SECTION] the first touch: browsers start audio only from a user's gesture, and only a
// touch's end (or a click or key) counts as one, not its start; phones go fullscreen and
// landscape then too.
function onFirstGesture() {
  var audio = Module['SDL2'] && Module['SDL2'].audioContext;
  if (audio && audio.state === 'suspended') audio.resume();
  var phone = window.matchMedia('(pointer: coarse)').matches;
  var page = document.documentElement;
  if (phone && page.requestFullscreen && !document.fullscreenElement) {
    page.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape');
    }).catch(function () {});  // refused: the page plays on as it is
  }
}
['touchend', 'mouseup', 'keydown'].forEach(function (name) {
  document.addEventListener(name, onFirstGesture, { once: true, capture: true });
});
// Audio made after the first gesture (a later scene's first sound) resumes on the next one.
['touchend', 'mouseup', 'keydown'].forEach(function (name) {
  document.addEventListener(name, function () {
    var audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }, { capture: true });
});
