// The player's touches and clicks as the page sees them, around what SDL reads from the canvas:
//  - the sound starts on the first input the browser counts as the player's (a finger lifted, a
//    click, a key), not on a finger put down, which browsers do not count;
//  - a finger or mouse button still down when the page is hidden or loses focus is released, as
//    the browser will never say it lifted (an outside page opened over the game);
//  - outside pages open when the finger lifts, not while it is down, so that the release comes
//    back to the game, and without a way back to it from the page opened (noopener).
(function () {
  'use strict';
  var canvas = Module.canvas;
  var fingers = {};   // identifier -> the last Touch seen, for the fingers on the canvas
  var mouseDown = null;
  var waiting = [];   // outside pages to open at the release

  function startSound() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running' && audio.state !== 'closed') audio.resume().catch(function () {});
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    addEventListener(type, startSound, true);
  });

  function pressing() {
    return mouseDown !== null || Object.keys(fingers).length > 0;
  }
  var openPage = window.open.bind(window);
  function openOutside(url) { openPage(url, '_blank', 'noopener'); }
  window.open = function (url) {
    if (pressing()) waiting.push(url);
    else openOutside(url);
    return null;
  };
  function released(cancelled) {
    if (pressing()) return;
    var urls = waiting;
    waiting = [];
    if (!cancelled) urls.forEach(openOutside);
  }

  canvas.addEventListener('touchstart', function (e) {
    for (var i = 0; i < e.changedTouches.length; i++) fingers[e.changedTouches[i].identifier] = e.changedTouches[i];
  }, true);
  canvas.addEventListener('touchmove', function (e) {
    for (var i = 0; i < e.changedTouches.length; i++) {
      var t = e.changedTouches[i];
      if (fingers[t.identifier]) fingers[t.identifier] = t;
    }
  }, true);
  // Bubbling on the window: SDL has taken the lift first.
  ['touchend', 'touchcancel'].forEach(function (type) {
    addEventListener(type, function (e) {
      for (var i = 0; i < e.changedTouches.length; i++) delete fingers[e.changedTouches[i].identifier];
      released(type === 'touchcancel');
    });
  });
  canvas.addEventListener('mousedown', function (e) { if (e.button === 0) mouseDown = e; }, true);
  addEventListener('mouseup', function (e) {
    if (e.button !== 0) return;
    mouseDown = null;
    released(false);
  });

  // What SDL would have been told had the browser not stopped telling: every finger cancelled where
  // it was last seen, the mouse button let go.
  function releaseAll() {
    var ids = Object.keys(fingers);
    if (ids.length && typeof Touch === 'function') {
      var touches = ids.map(function (id) {
        var t = fingers[id];
        return new Touch({ identifier: t.identifier, target: canvas, clientX: t.clientX, clientY: t.clientY,
                           screenX: t.screenX, screenY: t.screenY, pageX: t.pageX, pageY: t.pageY });
      });
      canvas.dispatchEvent(new TouchEvent('touchcancel', { changedTouches: touches, bubbles: true, cancelable: true }));
    }
    fingers = {};
    if (mouseDown) {
      var m = mouseDown;
      document.dispatchEvent(new MouseEvent('mouseup', { button: 0, clientX: m.clientX, clientY: m.clientY, bubbles: true }));
    }
    mouseDown = null;
    waiting = [];
  }
  addEventListener('blur', releaseAll);
  addEventListener('pagehide', releaseAll);
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') releaseAll(); });
})();
