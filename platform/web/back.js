// The browser's back as the game sees it. The page keeps one history entry of its own in front of
// the game, added on the player's input (an entry added without one is skipped by the browser's
// back). Going back from it reaches the game as its back key: on Android that opens the quit
// dialog, and the entry is put back so that the gesture stays the game's; elsewhere the game has no
// use for the key, so a line says that back once more leaves, and the next back does (the entry
// returns with the player's next input). Once the game has ended the page steps off its entry, so
// that back leaves the page.
(function () {
  'use strict';
  var android = /Android/.test(navigator.userAgent);
  var kHintMs = 3000;
  // Marks this document's own entries: after a reload the page may stand on an entry of the
  // document before it, which going back from the new entry reaches like any other.
  var token = String(Math.random());
  var inFront = false;
  var ended = false;
  var presses = 0;
  var hint = document.createElement('div');
  hint.className = 'escape-line';
  hint.hidden = true;
  document.body.appendChild(hint);
  var hintTimer = 0;

  function putInFront() {
    if (inFront || ended) return;
    history.pushState({ escapeRoom: token }, '');
    inFront = true;
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    addEventListener(type, putInFront, true);
  });

  addEventListener('popstate', function (e) {
    if (ended) return;
    if (e.state && e.state.escapeRoom === token) {
      // Forward again onto the page's own entry.
      inFront = true;
      return;
    }
    if (!inFront) return;
    inFront = false;
    presses++;
    if (android) {
      putInFront();
      return;
    }
    hint.textContent = 'Back once more leaves the game.';
    hint.hidden = false;
    clearTimeout(hintTimer);
    hintTimer = setTimeout(function () { hint.hidden = true; }, kHintMs);
  });

  // One back press for the game's next frame, if there is one.
  Module.escapeTakeBack = function () {
    if (!presses) return 0;
    presses--;
    return 1;
  };
  Module.escapeBackEnded = function () {
    ended = true;
    hint.hidden = true;
    if (inFront) {
      inFront = false;
      history.back();
    }
  };
})();
