// The page's frames during the room's cross-fades in headless Chromium, at one screen size: eight
// view changes 0.55 s apart in a new game's room, the page's frame intervals over 5 s and the time
// the page's own frame callbacks took (the game's turn). Then, in the same browser, a bare WebGL
// page with the game's canvas, counted the same way (bench/bare_page.js): drawing at the least what
// the game draws, on the same timetable; one pass in every frame; nothing.
//
//   NODE_PATH=build-web/browser-test/node_modules node bench/page_frames.js SITE_DIR WIDTH HEIGHT SCALE
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { GamePage, intoNewRoom, launch, phone, serve, sleep, throughConsent } = require('../tests/web/browser');
const bare = require('./bare_page');

const [siteDir, width, height, scale] = process.argv.slice(2);
if (!siteDir || !scale) {
  console.error('usage: node page_frames.js SITE_DIR WIDTH HEIGHT SCALE');
  process.exit(2);
}
const kRefreshMs = 1000 / 60;
const kSeconds = 5;
const kChanges = 8;
const kApartMs = 550;
// The game's blend, as the window has it.
const kBlendSeconds = Number(/kSeconds = ([0-9.]+);/.exec(
  fs.readFileSync(path.join(__dirname, '../platform/sdl/cross_fade.h'), 'utf8'))[1]);

// Times every frame callback of the page, the game's among them.
const kTimeCallbacks = `
  window.escapeCallbacks = [];
  const own = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => own((t) => {
    const start = performance.now();
    callback(t);
    window.escapeCallbacks.push(performance.now() - start);
  });`;

function record(seconds) {
  return new Promise((resolve) => {
    window.escapeCallbacks = [];
    const gaps = [];
    let last = 0;
    const end = performance.now() + seconds * 1000;
    const next = (t) => {
      if (last) gaps.push(t - last);
      last = t;
      if (t < end) requestAnimationFrame(next);
      else resolve({ gaps, callbacks: window.escapeCallbacks });
    };
    requestAnimationFrame(next);
  });
}

function figures(label, gaps) {
  const missed = Math.round(kSeconds * 1000 / kRefreshMs) - gaps.length;
  return `${label}: ${gaps.length} frames in ${kSeconds} s (${missed} refreshes missed), ` +
         `${gaps.filter((ms) => ms > 33).length} over 33 ms; intervals ${describe(gaps)}`;
}

function describe(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))].toFixed(1);
  return `median ${at(0.5)} ms, 95th percentile ${at(0.95)} ms, longest ${at(1)} ms`;
}

async function main() {
  const site = await serve(siteDir);
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, null, phone(Number(width), Number(height), Number(scale)));
    await game.page.evaluateOnNewDocument(kTimeCallbacks);
    await game.navigate(site.url);
    await throughConsent(game);
    await intoNewRoom(game);
    // The greeting windows' slides and the loading picture are over.
    await sleep(3000);
    const left = await game.locate('V001_Left');
    const recording = game.evaluate(record, kSeconds);
    for (let i = 0; i < kChanges; i++) {
      const at = i % 2 === 0 ? left : await game.locate('V007_Right');
      await game.touchDown(at.x, at.y);
      await game.touchUp();
      await sleep(kApartMs);
    }
    const { gaps, callbacks } = await recording;
    const canvas = await game.evaluate(() => {
      const gl = Module.canvas.getContext('webgl2') || Module.canvas.getContext('webgl');
      return { width: Module.canvas.width, height: Module.canvas.height, attributes: gl.getContextAttributes() };
    });
    await game.page.close();
    const label = `${width} x ${height} at ${scale}, canvas ${canvas.width} x ${canvas.height}`;
    console.log(`${figures(`${label}, the game`, gaps)}; frame callbacks ${describe(callbacks)}`);

    const page = await GamePage.open(browser, null, phone(Number(width), Number(height), Number(scale)));
    await page.page.setContent('<!doctype html><html><body></body></html>');
    await page.evaluate(bare.setUp, canvas.width, canvas.height, canvas.attributes);
    for (const [drawing, what] of [['blends', "the game's blends"], ['every', 'a pass every frame'], ['none', 'nothing drawn']]) {
      const gapsThere = await page.evaluate(bare.play, kSeconds, kChanges, kApartMs, kBlendSeconds, drawing);
      console.log(figures(`${label}, bare page, ${what}`, gapsThere));
    }
  } finally {
    await browser.close();
    site.close();
  }
}

main().catch((e) => {
  console.error(e.stack || e.message);
  process.exitCode = 1;
});
