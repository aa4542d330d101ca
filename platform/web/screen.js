// The canvas on the screen.
//  - SDL gives the canvas as many pixels as the screen has under it (CSS size times the device's
//    pixel ratio): on a phone of 3 pixels a point that is more than the 1080 x 1920 pictures hold,
//    and every frame pays for them. The ratio SDL reads is capped so that the canvas never has more
//    pixels than the pictures, and never fewer than the page has points.
//  - A phone held sideways would show the game as a narrow strip with tiny controls: the page asks
//    to turn it upright instead, as the installed app is locked upright.
(function () {
  'use strict';
  var kArtWidth = 1080, kArtHeight = 1920;
  // Below this height (in points) a sideways phone's game is too small to play.
  var kShortestPlayable = 600;
  var canvas = Module.canvas;

  var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
            Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (own && own.get) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        var device = own.get.call(window) || 1;
        var w = canvas.clientWidth || innerWidth, h = canvas.clientHeight || innerHeight;
        return Math.min(device, Math.max(1, Math.min(kArtWidth / w, kArtHeight / h)));
      },
    });
  }

  var turn = document.createElement('div');
  turn.id = 'turn-upright';
  turn.hidden = true;
  turn.innerHTML =
    '<svg viewBox="0 0 120 120" width="120" height="120" aria-hidden="true">' +
    '<rect x="38" y="14" width="44" height="80" rx="7" fill="none" stroke="#ddd" stroke-width="5"/>' +
    '<circle cx="60" cy="84" r="4" fill="#ddd"/>' +
    '<path d="M20 78 A44 44 0 0 1 30 36" fill="none" stroke="#ddd" stroke-width="4"/>' +
    '<path d="M22 30 L32 34 L28 44" fill="none" stroke="#ddd" stroke-width="4"/></svg>' +
    '<p>Turn your phone upright to play.</p>';
  document.body.appendChild(turn);
  var touchScreen = matchMedia('(pointer: coarse)');
  function follow() {
    var sideways = innerWidth > innerHeight && innerHeight < kShortestPlayable &&
                   (touchScreen.matches || navigator.maxTouchPoints > 0);
    turn.hidden = !sideways;
  }
  addEventListener('resize', follow);
  follow();
})();
