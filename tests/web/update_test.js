// A new version reaches players: a host serves one build and then the next, both with old file
// dates (as copied or unpacked files have), which let the browser's HTTP cache keep the first
// build's files as fresh. The page must offer to restart once the new version is ready, and the
// restart must show the new version, with only its cache left. Every generated file names the
// others by relative paths, never the folder the site was built in.
//
//   node update_test.js SITE_DIR [OUT_DIR]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { assert, GamePage, checks, launch, phone, serve, throughConsent } = require('./browser');

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node update_test.js SITE_DIR [OUT_DIR]');
  process.exit(2);
}
const run = checks(outDir);
const { check } = run;
const checkout = path.resolve(__dirname, '..', '..');
const kMarker = '<meta name="escape-build" content="second">';
const kOldDate = new Date('2020-01-01T00:00:00Z');

// The names the service worker keeps for offline play: the site's files, or its asset packages.
function workerFiles(dir, list = 'FILES') {
  const text = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const names = text.match(new RegExp(`const ${list} = \\[(.*)\\];`))[1];
  return [...names.matchAll(/'([^']*)'/g)].map((m) => m[1]);
}
const cacheName = (dir) => fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const CACHE = '([^']+)'/)[1];

function copySite(from, to) {
  fs.cpSync(from, to, { recursive: true });
}
function dateBack(dir) {
  for (const name of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, name), kOldDate, kOldDate);
}

// The next build: the same files with a changed page, listed for offline play by the build's own
// step.
function nextBuild(from, to) {
  copySite(from, to);
  const page = path.join(to, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<head>', `<head>\n${kMarker}`));
  const bare = (names) => names.filter((n) => n !== './').map((n) => n.replace(/^\.\//, ''));
  const packages = path.join(to, '..', path.basename(to) + '-packages.txt');
  fs.writeFileSync(packages, bare(workerFiles(from, 'PACKAGES')).join('\n') + '\n');
  execFileSync('cmake', [`-DSITE=${to}`, `-DTEMPLATE=${path.join(checkout, 'platform/web/sw.js.in')}`,
                         `-DFILES=${bare(workerFiles(from)).join(';')}`, `-DFILE_LIST=${packages}`,
                         '-P', path.join(checkout, 'platform/web/write_worker.cmake')]);
}

async function main() {
  await check('every generated file names the others relatively, not by the folder it was built in', async () => {
    const site = path.resolve(siteDir);
    for (const name of fs.readdirSync(site)) {
      const bytes = fs.readFileSync(path.join(site, name));
      for (const folder of [site, checkout, path.dirname(site)]) {
        assert.equal(bytes.includes(Buffer.from(folder + '/')), false, `${name} names ${folder}`);
      }
    }
    for (const name of [...workerFiles(site), ...workerFiles(site, 'PACKAGES')]) assert.match(name, /^\.\//);
  });

  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-room-update-'));
  const first = path.join(work, 'first'), second = path.join(work, 'second');
  copySite(siteDir, first);
  nextBuild(siteDir, second);
  dateBack(first);
  dateBack(second);
  assert.notEqual(cacheName(first), cacheName(second));

  const site = await serve(first);
  const browser = await launch();
  try {
    const game = await GamePage.open(browser, site.url, phone(360, 740, 2));
    run.page = game;
    await throughConsent(game);
    await game.waitFor('the page to be kept for offline play', () => navigator.serviceWorker.controller !== null);

    site.root = second;
    await game.reload();
    await check('the page offers to restart once the next version is ready', async () => {
      await game.waitScene('title');
      await game.waitFor('the offer to restart', () => Module.escapeUpdateReady === true);
      assert.equal(await game.evaluate(() => !!document.querySelector('meta[name="escape-build"]')), false,
                   'the next version took over before the player chose');
    });
    await check('restarting shows the next version, kept alone for offline play', async () => {
      const box = await game.evaluate(() => {
        const b = document.querySelector('.escape-offer').getBoundingClientRect();
        return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
      });
      const reloaded = game.page.waitForNavigation({ waitUntil: 'load' });
      await game.tapAt(box.x, box.y).catch(() => {});
      await reloaded;
      await game.waitScene('title');
      assert.equal(await game.evaluate(() => !!document.querySelector('meta[name="escape-build"]')), true);
      const kept = await game.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n.startsWith('escape-room-'));
        const page = await (await caches.open(names[0])).match('./index.html');
        return { names, page: page ? await page.text() : '' };
      });
      assert.deepEqual(kept.names, [cacheName(second)]);
      assert.ok(kept.page.includes(kMarker), 'the new cache holds the first build\'s page');
    });
    await check('no errors on the page', () => assert.deepEqual(game.errors, []));
  } finally {
    await browser.close();
    site.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

run.finish(main());
