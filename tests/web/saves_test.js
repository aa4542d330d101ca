// The saves in the browser tell the truth: "saved" shows only once the browser has stored the game;
// storage that is full shows a line to the player and the save lands once there is room; site data
// cleared while playing does not lose the next save; a second tab neither plays nor writes until the
// first is closed; a page stopped right after a save keeps it; saves that cannot be read are never
// written over; lasting storage is asked for.
//
//   node saves_test.js SITE_DIR [OUT_DIR]
'use strict';

const { assert, GamePage, checks, intoNewRoom, launch, phone, serve, sleep, throughConsent } = require('./browser');

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node saves_test.js SITE_DIR [OUT_DIR]');
  process.exit(2);
}
const run = checks(outDir);
const { check } = run;
const kPhone = phone(360, 740, 2);
// Longer than the page waits before it tries a refused save again.
const kRetryWaitMs = 8000;

const kCountPersist = `
  window.escapePersistAsks = 0;
  if (navigator.storage && navigator.storage.persist) {
    const own = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { window.escapePersistAsks++; return own(); };
  }`;

// A full disk as the page meets it: IndexedDB takes the writes, then gives the transaction up with
// a QuotaExceededError. (Chromium's own quota override, Storage.overrideQuotaForOrigin, leaves the
// quota as it is in the headless browser.)
function fillStorage(full) {
  const own = IDBDatabase.prototype.escapeOwnTransaction || IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.escapeOwnTransaction = own;
  IDBDatabase.prototype.transaction = !full ? own : function (stores, mode, ...rest) {
    const tx = own.call(this, stores, mode, ...rest);
    if (mode !== 'readwrite') return tx;
    const refused = new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    Object.defineProperty(tx, 'error', { get: () => refused });
    tx.commit = () => tx.abort();
    setTimeout(() => { try { tx.abort(); } catch (e) { /* already over */ } });
    return tx;
  };
}

const noticeShown = (game) => game.shows('SavedNotice');
const pageLine = (game) => game.evaluate(() => {
  const line = document.getElementById('saves-line');
  return line && !line.hidden ? line.textContent : '';
});

// Saves from the room's menu and leaves the menu open.
async function saveFromMenu(game) {
  if (!(await game.shows('MenuSave'))) await game.tap('MenuButton');
  await game.tap('MenuSave');
}

// Closes the menu (which hides the notice), opens it again and saves.
async function saveAgain(game) {
  await game.tap('MenuClose');
  await game.waitFor('the menu to close', () => !Module.ccall('escape_locate', 'string', ['string'], ['MenuSave']));
  await saveFromMenu(game);
}

async function main() {
  const site = await serve(siteDir);
  const browser = await launch();
  try {
    await (await browser.defaultBrowserContext()).overridePermissions(site.origin, []);
    const game = await GamePage.open(browser, null, kPhone);
    run.page = game;
    await game.page.evaluateOnNewDocument(kCountPersist);
    await game.navigate(site.url);
    await throughConsent(game);

    await check('the page asks the browser to keep its storage', async () => {
      assert.ok(await game.evaluate(() => window.escapePersistAsks) >= 1);
    });
    await intoNewRoom(game);
    await check('a save shows the notice once the browser has stored it', async () => {
      await saveFromMenu(game);
      await game.waitFor('the saved notice', () => !!Module.ccall('escape_locate', 'string', ['string'], ['SavedNotice']));
      assert.equal(await game.storedFile(), await game.savedFile());
      assert.equal(await pageLine(game), '');
    });

    await check('storage that is full: a line instead of "saved", and the save lands once there is room', async () => {
      const before = await game.storedFile();
      await game.tap('MenuClose');
      await game.waitFor('the menu to close', () => !Module.ccall('escape_locate', 'string', ['string'], ['MenuSave']));
      // Seeds in the hands: a record that differs from the one stored.
      await game.tap('V001_TopShelf');
      await game.tap('V063_Seeds');
      await game.tap('Page03_Close');
      await game.evaluate(fillStorage, true);
      await game.tap('MenuButton');
      await game.tap('MenuSave');
      await game.waitFor('the line about the refused save', () => {
        const line = document.getElementById('saves-line');
        return line && !line.hidden;
      });
      assert.match(await pageLine(game), /could not be saved.*storage is full/);
      await sleep(500);
      assert.equal(await noticeShown(game), false, 'the notice claims a save the browser refused');
      assert.equal(await game.storedFile(), before);
      await game.evaluate(fillStorage, false);
      await game.waitFor('the save to land', () => !!Module.ccall('escape_locate', 'string', ['string'], ['SavedNotice']));
      assert.equal(await pageLine(game), '');
      assert.equal(await game.storedFile(), await game.savedFile());
      assert.notEqual(await game.storedFile(), before);
    });

    await check('site data cleared while playing: the next save is stored', async () => {
      await game.cdp.send('Storage.clearDataForOrigin', { origin: site.origin, storageTypes: 'indexeddb' });
      assert.equal(await game.storedFile(), '');
      await saveAgain(game);
      await game.waitFor('the saved notice', () => !!Module.ccall('escape_locate', 'string', ['string'], ['SavedNotice']));
      assert.equal(await game.storedFile(), await game.savedFile());
    });

    await check('a second tab says the game is open elsewhere and neither plays nor writes', async () => {
      const second = await GamePage.open(browser, site.url, kPhone);
      await second.waitFor('the notice of the other tab', () => Module.escapeOpenElsewhere === true);
      await sleep(1500);
      assert.match(await second.evaluate(() => document.getElementById('notice').textContent), /open in another tab/);
      assert.equal(await second.scene(), '');
      await game.page.bringToFront();
      await saveAgain(game);
      await game.waitFor('the saved notice', () => !!Module.ccall('escape_locate', 'string', ['string'], ['SavedNotice']));
      const saved = await game.savedFile();
      await sleep(500);
      assert.equal(await second.storedFile(), saved);
      await check('once the first tab is closed, the second plays the saved game', async () => {
        await game.page.close();
        run.page = second;
        await second.page.bringToFront();
        await second.waitScene('title');
        await second.tap('ContinueButton');
        await second.waitScene('room1');
        assert.equal(await second.savedFile(), saved);
      });
      run.page = second;
      await check('no errors on the page', () => assert.deepEqual([...game.errors, ...second.errors], []));
      await second.page.close();
    });

    await check('a page stopped right after a save keeps it', async () => {
      const player = await GamePage.open(browser, site.url, kPhone);
      run.page = player;
      await player.waitScene('title');
      const before = await player.storedFile();
      // A new game without the seeds: a record that differs from the one stored before.
      await intoNewRoom(player);
      await player.tap('MenuButton');
      // The test hears of the save as the page starts its copy, with the record copied, and stops
      // the page at once.
      await player.evaluate(() => {
        const copy = Module.escapeSaves.copy;
        Module.escapeSaves.copy = function () {
          copy();
          console.log('escape-test: saving ' + FS.readFile('/prefs/prefs.txt', { encoding: 'utf8' }));
        };
      });
      const saving = new Promise((resolve) => player.page.on('console', (m) => {
        if (m.text().startsWith('escape-test: saving ')) resolve(m.text().slice('escape-test: saving '.length));
      }));
      const { x, y } = await player.locate('MenuSave');
      await player.touchDown(x, y);
      await player.touchUp();
      const record = await saving;
      await Promise.race([player.cdp.send('Page.crash').catch(() => {}), sleep(1000)]);
      assert.notEqual(record, before);
      const next = await GamePage.open(browser, site.url, kPhone);
      run.page = next;
      await next.waitScene('title');
      assert.equal(await next.storedFile(), record);
      await next.page.close();
    });
    await check('saves that cannot be read at the start are never written over', async () => {
      const player = await GamePage.open(browser, null, kPhone);
      run.page = player;
      // The browser refuses the game's first look into its database, as a broken one may (the
      // game opens it at its version; this test's own looks name none).
      await player.page.evaluateOnNewDocument(`
        const open = IDBFactory.prototype.open;
        let refused = false;
        IDBFactory.prototype.open = function (...args) {
          if (!refused && args.length > 1) {
            refused = true;
            throw new DOMException('The database could not be opened.', 'UnknownError');
          }
          return open.apply(this, args);
        };`);
      await player.navigate(site.url);
      const before = await player.storedFile();
      assert.notEqual(before, '');
      await throughConsent(player);
      await player.waitFor('the line about the unread saves', () => {
        const line = document.getElementById('saves-line');
        return line && !line.hidden && /could not be read/.test(line.textContent);
      });
      assert.equal(await player.storedFile(), before);
      await player.page.close();
    });
  } finally {
    await browser.close();
    site.close();
  }
}

run.finish(main());
