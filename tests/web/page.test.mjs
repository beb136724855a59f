// The page on a phone: Debian's chromium as a 390 x 844 touch screen at device scale 3, played with
// real touch events from the menu to the end of a level; pause, home and settings; a reload keeps the
// progress and the settings; the offline copy starts the game without a network, and keeps only the
// page itself from the game's own cache, and starts within seconds when a network takes connections
// but never answers; the back button in a level opens the pause dialog; a normal visit takes the
// levels from beside the page with no console error; a failing levels address keeps the shipped
// levels; a redirect from HTTPS to plain HTTP is not followed; a browser without WebGL; and the bad cases: damaged or unreadable
// records, writes refused or aborted, the site's data cleared, a second tab (which leaves the saves alone, damaged ones too,
// and takes saving over when the first closes), missing files. Run: node --test tests/web/ (scripts/test.sh does, after the other tests).
// TUMBLETAP_WEB_PAGE names the page's folder (default build/web/page); screenshots go to
// TUMBLETAP_WEB_SHOTS (default build/web/screenshots).
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createServer, request as httpRequest} from 'node:http';
import {join} from 'node:path';
import {describe, test} from 'node:test';

import {storedFile, waitForLine, watchConsole} from './browser.mjs';
import {tapButton, until} from './play.mjs';
import {root, shots, useBrowser} from './setup.mjs';

const shippedLevels = readFileSync(join(root, 'assets/Resources/LevelsConfig.json'));

const web = useBrowser();

// A phone's browser; the levels beside the page answer with `levels` (a function of the route) when
// it is given, else the server sends the file.
async function phone(levels = null) {
  const context = await web.context();
  if (levels) await context.route(web.url + 'LevelsConfig.json', levels);
  return context;
}

async function open(context, query = '?seed=3&events=1') {
  const page = await context.newPage();
  const seen = watchConsole(page);
  await page.goto(web.url + query);
  return {page, seen};
}

// How much the game shows: distinct colours on a grid over the area (fractions of the canvas).
async function colours(page, area = {x: 0, y: 0, width: 1, height: 1}) {
  return page.evaluate(async (area) => {
    // The picture as shown (the sprites' WebGL canvas under the game's canvas), right after a frame.
    const canvas = await window.Module.probe.capture();
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < 40; ++i) {
      for (let j = 0; j < 60; ++j) {
        const x = Math.floor(canvas.width * (area.x + area.width * (i + 0.5) / 40));
        const y = Math.floor(canvas.height * (area.y + area.height * (j + 0.5) / 60));
        const at = (y * canvas.width + x) * 4;
        seen.add((pixels[at] >> 3) + ',' + (pixels[at + 1] >> 3) + ',' + (pixels[at + 2] >> 3));
      }
    }
    return seen.size;
  }, area);
}

async function storageSettled(page) {
  await until(page, () => window.Module && window.Module.storagePending === false);
}

function noErrors(seen, allowed = []) {
  const unexpected = seen.errors.filter((text) => !allowed.some((pattern) => pattern.test(text)));
  assert.deepEqual(unexpected, [], 'console errors');
}

describe('the game on a phone', {concurrency: false}, () => {
  test('plays by touch from the menu to the end of a level, keeps progress and settings, starts offline',
       {timeout: 240000}, async () => {
    const context = await phone();
    const {page, seen} = await open(context);
    await waitForLine(seen, /^scene 0$/);
    // The menu comes once its scene has loaded, not after a bar of a fixed number of frames; the
    // bound leaves room for a loaded machine.
    await waitForLine(seen, /^scene 1$/, {timeout: 5000});
    await waitForLine(seen, /^download OK$/);
    await until(page, () => window.Module.probe.button('Play'));
    await page.waitForTimeout(800);
    await page.screenshot({path: join(shots, 'menu.png')});
    assert.ok(await colours(page) > 40, 'the menu is drawn');

    // Settings: both switches off, then closed again.
    await tapButton(page, 'Settings');
    await waitForLine(seen, /^popup Settings$/i);
    await tapButton(page, 'Music on');
    await until(page, () => window.Module.probe.button('Music off'));
    await tapButton(page, 'Sound on');
    await until(page, () => window.Module.probe.button('Sound off'));
    await tapButton(page, 'Exit');

    // Play, the target preview's Start, then moves by touch.
    await tapButton(page, 'Play');
    await waitForLine(seen, /^scene 2$/);
    await tapButton(page, 'Start');
    await waitForLine(seen, /^state (Started|Tutorial)$/);
    let firstMove = true;
    let outcome = null;
    for (let move = 0; move < 80 && !outcome; ++move) {
      const cell = await until(page, () => window.Module.probe.move(), 20000).catch(() => null);
      outcome = seen.lines.find((line) => line === 'win' || line === 'lose');
      if (!cell || outcome) break;
      const at = await page.evaluate((c) => window.Module.probe.cell(c.row, c.column), cell);
      const before = seen.lines.length;
      await page.touchscreen.tap(at.x, at.y);
      // The move before may have met the objectives, its win still to come: then this tap ends nothing.
      const moves = await waitForLine(seen, /^(moves \d+|win|lose)$/, {from: before});
      if (moves === 'win' || moves === 'lose') {
        outcome = moves;
        break;
      }
      if (firstMove) {
        firstMove = false;
        assert.equal(moves, 'moves 19', 'the first touch took a move');
        await waitForLine(seen, /^spawn /, {from: before});  // tiles fell and new ones came
        await page.waitForTimeout(300);
        await page.screenshot({path: join(shots, 'level.png')});
        assert.ok(await colours(page, {x: 0.05, y: 0.3, width: 0.9, height: 0.45}) > 25, 'the board is drawn');
        // Pause and go on playing.
        await tapButton(page, 'Pause');
        await waitForLine(seen, /^popup Pause$/i, {from: before});
        await tapButton(page, 'Continue');
      }
      outcome = seen.lines.find((line) => line === 'win' || line === 'lose');
    }
    outcome = outcome || await waitForLine(seen, /^(win|lose)$/, {timeout: 30000});
    await page.waitForTimeout(1500);
    await page.screenshot({path: join(shots, 'level-end.png')});

    // Home through the pause dialog's way back: the end panel's Home, else the pause menu.
    const panelHome = await page.evaluate(() => window.Module.probe.button('Home'));
    if (!panelHome) {
      await tapButton(page, 'Pause');
      await waitForLine(seen, /^popup Pause$/i);
    }
    await tapButton(page, 'Home');
    await waitForLine(seen, /^scene 1$/, {from: seen.lines.lastIndexOf('scene 2')});
    await storageSettled(page);
    const progress = JSON.parse(await storedFile(page, 'PlayerData'));
    const settings = await storedFile(page, 'LocalSettingsData');
    assert.ok(settings, 'the settings are in IndexedDB');
    const levelLine = outcome === 'win' ? 'LEVEL 2' : 'LEVEL 1';
    assert.ok(await page.evaluate((t) => window.Module.probe.text(t), levelLine), `the menu says ${levelLine}`);

    // A reload reads both back.
    const reloaded = seen.lines.length;
    await page.reload();
    await waitForLine(seen, /^scene 1$/, {from: reloaded});
    await page.waitForTimeout(1000);
    if (!await page.evaluate((t) => window.Module.probe.text(t), levelLine)) {
      await page.screenshot({path: join(shots, 'reload-failed.png')});
      assert.fail(`after a reload the menu does not say ${levelLine}:\n` + seen.lines.slice(reloaded).join('\n') +
                  '\n' + seen.warnings.join('\n'));
    }
    assert.deepEqual(JSON.parse(await storedFile(page, 'PlayerData')), progress);
    await tapButton(page, 'Settings');
    await until(page, () => window.Module.probe.button('Music off') && window.Module.probe.button('Sound off'));
    await tapButton(page, 'Exit');

    // Offline: the service worker's copy starts the game.
    await until(page, () => navigator.serviceWorker && navigator.serviceWorker.controller);
    await context.setOffline(true);
    const offline = seen.lines.length;
    await page.reload();
    await waitForLine(seen, /^scene 1$/, {from: offline});
    await until(page, () => window.Module.probe.button('Play'));
    assert.ok(await colours(page) > 40, 'the menu is drawn offline');
    await context.setOffline(false);

    noErrors(seen, [/Failed to load resource: net::ERR_INTERNET_DISCONNECTED/]);
    await context.close();
  });

  test('the level map scrolls by touch and plays a level from it', {timeout: 90000}, async () => {
    const context = await phone();
    const {page, seen} = await open(context);
    await waitForLine(seen, /^scene 1$/);
    const first = await until(page, () => window.Module.probe.button('Level1'));
    assert.equal(await page.evaluate(() => window.Module.probe.button('Level7')), null, 'level 7 is off the map');
    await page.waitForTimeout(600);
    await page.screenshot({path: join(shots, 'level-map.png')});

    // A finger drawn down the map shows the levels above; drawn up, it brings the first back.
    const cdp = await context.newCDPSession(page);
    const swipe = async (x, from, to) => {
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y: from}]});
      for (let i = 1; i <= 10; ++i) {
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x, y: from + (to - from) * i / 10}]});
        await page.waitForTimeout(16);
      }
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    };
    await swipe(first.x, 330, 630);
    await until(page, () => window.Module.probe.button('Level7'));
    const moved = await page.evaluate(() => window.Module.probe.button('Level1'));
    assert.ok(!moved || moved.y > first.y + 100, 'level 1 went down with the finger');
    await page.waitForTimeout(800);
    await page.screenshot({path: join(shots, 'level-map-scrolled.png')});
    for (let i = 0; i < 3 && !await page.evaluate(() => window.Module.probe.button('Level1')); ++i) {
      await swipe(first.x, 640, 260);
      await page.waitForTimeout(900);
    }

    // Level 1's preview, then its Play.
    await tapButton(page, 'Level1');
    await waitForLine(seen, /^popup LevelPreview$/);
    await tapButton(page, 'PlayLevel');
    await waitForLine(seen, /^scene 2$/);
    await tapButton(page, 'Start');
    await waitForLine(seen, /^state (Started|Tutorial)$/);
    const cell = await until(page, () => window.Module.probe.move(), 20000);
    const at = await page.evaluate((c) => window.Module.probe.cell(c.row, c.column), cell);
    const before = seen.lines.length;
    await page.touchscreen.tap(at.x, at.y);
    await waitForLine(seen, /^moves \d+$/, {from: before});
    noErrors(seen);
    await context.close();
  });

  test('a normal visit takes the levels from beside the page, logs information as information and shows no ' +
       'console error', {timeout: 60000},
       async () => {
    const context = await phone();
    const asked = [];
    context.on('request', (request) => asked.push(request.url()));
    const {page, seen} = await open(context);
    await waitForLine(seen, /^download OK$/);
    await waitForLine(seen, /^scene 1$/);
    assert.ok(asked.includes(web.url + 'LevelsConfig.json'), 'the levels beside the page were fetched');
    assert.ok(seen.all.some((m) => m.type === 'info' && /^Level data received: \d+$/.test(m.text)),
              'the levels were read, said as information');
    await page.waitForTimeout(500);
    noErrors(seen);
    await context.close();
  });

  test('the theme colour, the manifest\'s background and the page before the first frame are the game\'s colours',
       {timeout: 60000}, async () => {
    const context = await phone();
    const {page, seen} = await open(context);
    const hex = (text) => [1, 3, 5].map((i) => parseInt(text.slice(i, i + 2), 16));
    const theme = hex(await page.getAttribute('meta[name="theme-color"]', 'content'));
    const manifest = await (await page.request.get(web.url + 'manifest.webmanifest')).json();
    const page0 = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
    await waitForLine(seen, /^scene 0$/);
    await page.waitForTimeout(300);
    // The first frame at its top edge (under the browser's bar) and at its middle, as shown (copied
    // right after a frame: the sprites' drawing buffer is not kept once the frame is on the screen).
    const frame = await page.evaluate(async () => {
      const canvas = await window.Module.probe.capture();
      const context = canvas.getContext('2d');
      const at = (y) => Array.from(context.getImageData(Math.floor(canvas.width * 0.9), Math.floor(canvas.height * y), 1, 1).data).slice(0, 3);
      return {top: at(0.005), middle: at(0.5)};
    });
    const near = (a, b, what) => assert.ok(a.every((v, i) => Math.abs(v - b[i]) <= 20), `${what}: ${a} against ${b}`);
    near(theme, frame.top, 'the theme colour and the frame\'s top');
    near(hex(manifest.theme_color), theme, 'the manifest\'s theme colour');
    near(hex(manifest.background_color), frame.middle, 'the manifest\'s background and the frame\'s middle');
    near(page0.match(/\d+/g).map(Number), frame.middle, 'the page\'s colour and the frame\'s middle');
    await context.close();
  });

  test('a levels download that leaves HTTPS for plain HTTP is not sent there', {timeout: 90000}, async () => {
    // The page on an HTTPS origin of its own (its files proxied from the loopback server), its levels
    // redirected to plain HTTP on this computer, where a server counts what reaches it. The page is
    // granted local network access, as browsers without that check grant it to every page.
    const reached = [];
    const local = createServer((request, response) => {
      reached.push(request.url);
      response.writeHead(200, {'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*'});
      response.end(shippedLevels);
    });
    await new Promise((done) => local.listen(0, '127.0.0.1', done));
    const origin = 'https://tumbletap.test/';
    const context = await web.context({serviceWorkers: 'block'});
    await context.grantPermissions(['local-network-access'], {origin: 'https://tumbletap.test'});
    await context.route(origin + '**', async (route) => {
      const url = new URL(route.request().url());
      if (url.pathname === '/LevelsConfig.json') {
        const to = `http://127.0.0.1:${local.address().port}/levels.json`;
        return route.fulfill({status: 302, headers: {Location: to}, body: ''});
      }
      const answer = await route.fetch({url: web.url + url.pathname.slice(1) + url.search});
      const headers = {...answer.headers()};
      delete headers['content-encoding'];
      delete headers['content-length'];
      return route.fulfill({status: answer.status(), headers, body: await answer.body()});
    });
    const page = await context.newPage();
    const seen = watchConsole(page);
    await page.goto(origin + '?seed=3&events=1');
    await waitForLine(seen, /^download FAILED$/, {timeout: 40000});
    await waitForLine(seen, /^scene 1$/);
    await context.close();
    local.close();
    assert.deepEqual(reached, [], 'a request reached plain HTTP');
    assert.ok(seen.lines.some((line) => /redirect, which this page does not follow/.test(line)), seen.lines.join('\n'));
  });

  test('the offline copy keeps only the page itself, from the game\'s own cache', {timeout: 90000}, async () => {
    const context = await phone();
    const {page, seen} = await open(context);
    await waitForLine(seen, /^scene 1$/);
    await until(page, () => navigator.serviceWorker && navigator.serviceWorker.controller);
    // Another address of the origin visited online is not kept as the page.
    await page.goto(web.url + 'build.txt');
    await context.setOffline(true);
    const offline = seen.lines.length;
    await page.goto(web.url + '?seed=3&events=1');
    await waitForLine(seen, /^scene 1$/, {from: offline});
    // Without the page in the game's cache, another cache of the origin does not stand in for it.
    await page.evaluate(async () => {
      const other = await caches.open('another-app');
      await other.put('index.html', new Response('<p>not the game</p>', {headers: {'Content-Type': 'text/html'}}));
      await other.put('./', new Response('<p>not the game</p>', {headers: {'Content-Type': 'text/html'}}));
      for (const name of await caches.keys()) {
        if (name.startsWith('tumbletap-')) await (await caches.open(name)).delete('./');
      }
    });
    const answer = await page.goto(web.url).then((response) => response && response.text(), () => null);
    assert.ok(!answer || !answer.includes('not the game'), 'another cache answered for the page');
    await context.setOffline(false);
    await context.close();
  });

  test('with an offline copy, a network that takes connections but never answers still starts the game',
       {timeout: 90000}, async () => {
    // A loopback server in front of the page's passes every request on, until it is told to hold them:
    // then it takes each one and never answers, as a captive portal does.
    const upstream = new URL(web.url);
    let hold = false;
    const held = [];
    const front = createServer((request, response) => {
      if (hold) {
        held.push({url: request.url, response});
        return;
      }
      const forward = httpRequest({host: upstream.hostname, port: upstream.port, path: request.url,
                                   method: request.method, headers: request.headers}, (answer) => {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
      });
      forward.on('error', () => response.destroy());
      request.pipe(forward);
    });
    await new Promise((done) => front.listen(0, '127.0.0.1', done));
    const address = `http://127.0.0.1:${front.address().port}/`;
    const context = await web.context();
    try {
      const page = await context.newPage();
      const seen = watchConsole(page);
      await page.goto(address + '?seed=3&events=1');
      await waitForLine(seen, /^scene 1$/);
      await until(page, () => navigator.serviceWorker && navigator.serviceWorker.controller);
      hold = true;
      const silent = seen.lines.length;
      await page.reload({waitUntil: 'commit', timeout: 20000});
      await waitForLine(seen, /^scene 1$/, {from: silent, timeout: 20000});
      await until(page, () => window.Module.probe.button('Play'));
      assert.ok(held.some((request) => request.url.startsWith('/?') || request.url === '/LevelsConfig.json'),
                'the page and its levels were asked of the silent network: ' + held.map((r) => r.url).join(' '));
    } finally {
      await context.close();
      held.forEach((request) => request.response.destroy());
      front.closeAllConnections?.();
      await new Promise((done) => front.close(done));
    }
  });

  test('back in a level opens and closes the pause dialog and stays; from the menu it leaves',
       {timeout: 90000}, async () => {
    const context = await phone();
    const {page, seen} = await open(context);
    await waitForLine(seen, /^scene 1$/);
    await tapButton(page, 'Play');
    await waitForLine(seen, /^scene 2$/);
    await tapButton(page, 'Start');
    await waitForLine(seen, /^state (Started|Tutorial)$/);
    const game = page.url();
    const inLevel = seen.lines.length;
    await page.goBack({waitUntil: 'commit'});
    await waitForLine(seen, /^popup Pause$/i, {from: inLevel});
    await until(page, () => window.Module.probe.button('Continue'));
    assert.equal(page.url(), game, 'the page stayed');
    await page.goBack({waitUntil: 'commit'});
    await until(page, () => !window.Module.probe.button('Continue'));
    assert.equal(page.url(), game, 'the page stayed');
    assert.ok(!seen.lines.slice(inLevel).some((line) => /^scene /.test(line)), 'the game was not started again');

    // Home through the pause dialog; the level's entry of the history goes, and back leaves the page.
    const closed = seen.lines.length;
    await tapButton(page, 'Pause');
    await waitForLine(seen, /^popup Pause$/i, {from: closed});
    await tapButton(page, 'Home');
    await waitForLine(seen, /^scene 1$/, {from: closed});
    await until(page, () => !(history.state && history.state.tumbletap));
    await page.goBack();
    assert.equal(page.url(), 'about:blank', 'back from the menu left the game');
    await context.close();
  });

  test('a levels address that fails keeps the shipped levels', {timeout: 60000}, async () => {
    const context = await phone((route) => route.fulfill({status: 503, body: 'down for maintenance'}));
    const {page, seen} = await open(context);
    await waitForLine(seen, /^download FAILED$/);
    await waitForLine(seen, /^scene 1$/);
    await tapButton(page, 'Play');
    await waitForLine(seen, /^scene 2$/);
    await tapButton(page, 'Start');
    await waitForLine(seen, /^state (Started|Tutorial)$/);
    noErrors(seen, [/Failed to load resource: the server responded with a status of 503/]);
    await context.close();
  });

  test('a second tab plays without saving, leaves the first tab\'s saves alone and takes saving over when it ' +
       'closes', {timeout: 60000}, async () => {
    const context = await phone();
    const first = await open(context);
    await waitForLine(first.seen, /^scene 1$/);
    const second = await open(context);
    await waitForLine(second.seen, /^scene 1$/);
    assert.ok(second.seen.warnings.some((w) => /already running with this data in another tab/.test(w)));
    assert.ok(!first.seen.warnings.some((w) => /already running/.test(w)));
    assert.match(await second.page.textContent('#notice'), /another tab/);
    // The second tab's settings change stays its own.
    await tapButton(second.page, 'Settings');
    await tapButton(second.page, 'Music on');
    await waitForLine(second.seen, /^saved LocalSettingsData$/);
    await second.page.waitForTimeout(500);
    const stored = await storedFile(first.page, 'LocalSettingsData');
    assert.ok(stored === null || !/"MusicMute"\s*:\s*true/.test(stored), 'nothing of the second tab was stored');
    noErrors(first.seen);
    // The first tab's progress after the second one started (stored here as its save would be).
    await first.page.evaluate(() => new Promise((done, fail) => {
      const open = indexedDB.open('/data');
      open.onsuccess = () => {
        const store = open.result.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
        store.put({timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('{"Level": 3}')},
                  '/data/PlayerData');
        store.transaction.oncomplete = () => { open.result.close(); done(); };
        store.transaction.onerror = () => fail(store.transaction.error);
      };
    }));
    // The first tab goes: the second one stores what it has saved, and leaves the rest alone.
    await first.page.close();
    await until(second.page, () => window.Module.storedCopies >= 1);
    assert.ok(second.seen.lines.some((line) => /other tab of the game has closed/.test(line)), second.seen.lines.join('\n'));
    assert.match(await storedFile(second.page, 'LocalSettingsData'), /"MusicMute"\s*:\s*true/);
    assert.equal(await storedFile(second.page, 'PlayerData'), '{"Level": 3}');
    assert.match(await second.page.textContent('#notice'), /saves your progress now/);
    noErrors(second.seen);
    await context.close();
  });

  test('a second tab leaves even a damaged save record to the tab that owns the saves', {timeout: 60000},
       async () => {
    const context = await phone();
    const first = await open(context);
    await waitForLine(first.seen, /^scene 1$/);
    await storageSettled(first.page);
    await first.page.evaluate(() => new Promise((done, fail) => {
      const open = indexedDB.open('/data');
      open.onsuccess = () => {
        const db = open.result;
        const store = db.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
        store.put({timestamp: new Date(), mode: 33206, contents: 'not the bytes of a file'}, '/data/Stray');
        store.transaction.oncomplete = () => { db.close(); done(); };
        store.transaction.onerror = () => fail(store.transaction.error);
      };
      open.onerror = () => fail(open.error);
    }));
    const second = await open(context);
    await waitForLine(second.seen, /^scene 1$/);
    assert.ok(!second.seen.warnings.some((w) => /damaged save record/.test(w)), second.seen.warnings.join('\n'));
    const kept = await first.page.evaluate(() => new Promise((done) => {
      const open = indexedDB.open('/data');
      open.onsuccess = () => {
        const get = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getKey('/data/Stray');
        get.onsuccess = () => { open.result.close(); done(get.result !== undefined); };
        get.onerror = () => done(false);
      };
      open.onerror = () => done(false);
    }));
    assert.ok(kept, 'the second tab deleted a record');
    await context.close();
  });

  test('a damaged save record reads as a missing one, one whose folder has no record is skipped, and the game ' +
       'starts and saves', {timeout: 60000}, async () => {
    const context = await phone();
    const page = await context.newPage();
    await page.goto(web.url + 'build.txt');
    await page.evaluate(() => new Promise((done, fail) => {
      const open = indexedDB.open('/data', 21);
      open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      open.onsuccess = () => {
        const db = open.result;
        const store = db.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
        store.put({timestamp: new Date(), mode: 16895}, '/data');
        store.put({timestamp: new Date(), mode: 33206, contents: 'not the bytes of a file'}, '/data/PlayerData');
        store.put({timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('{"Music": tru')},
                  '/data/LocalSettingsData');
        store.put({timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('{}')}, '/data/Gone/Kept');
        store.transaction.oncomplete = () => { db.close(); done(); };
        store.transaction.onerror = () => fail(store.transaction.error);
      };
      open.onerror = () => fail(open.error);
    }));
    const seen = watchConsole(page);
    await page.goto(web.url + '?seed=3&events=1');
    await waitForLine(seen, /^scene 1$/);
    assert.ok(seen.warnings.some((w) => /damaged save record .*dropped: \/data\/PlayerData/.test(w)), 'the record was dropped');
    assert.ok(seen.warnings.some((w) => /could not be read and is skipped: \/data\/Gone\/Kept \(its folder has no record\)/.test(w)),
              seen.warnings.join('\n'));
    assert.ok(!seen.warnings.some((w) => /another tab/.test(w)), 'no other tab is blamed');
    await tapButton(page, 'Settings');
    await tapButton(page, 'Music on');
    await waitForLine(seen, /^saved LocalSettingsData$/);
    await storageSettled(page);
    assert.ok(await storedFile(page, 'LocalSettingsData'), 'saving works again');
    assert.equal(await storedFile(page, 'Gone/Kept'), '{}', 'the skipped record is left where it is');
    noErrors(seen);
    await context.close();
  });

  // Writes the browser refuses while window.refuseWrites is set: a put that throws at once (a refused
  // quota), a transaction that aborts from inside (how a full disk or a quota found at commit ends).
  const refusals = [
    {name: 'a put refused at once', put: (put) => function () {
      if (window.refuseWrites) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, arguments);
    }},
    {name: 'a write transaction that aborts', put: (put) => function () {
      const request = put.apply(this, arguments);
      if (window.refuseWrites) this.transaction.abort();
      return request;
    }},
  ];
  for (const refusal of refusals) {
    test(`${refusal.name} is a failed save with its banner, and the next save is kept`, {timeout: 60000}, async () => {
      const context = await phone();
      await context.addInitScript(`IDBObjectStore.prototype.put = (${refusal.put})(IDBObjectStore.prototype.put);`);
      const {page, seen} = await open(context);
      await waitForLine(seen, /^scene 1$/);
      await page.evaluate(() => { window.refuseWrites = true; });
      await tapButton(page, 'Settings');
      await tapButton(page, 'Music on');
      await waitForLine(seen, /^saved LocalSettingsData$/);
      await storageSettled(page);
      assert.ok(seen.warnings.some((w) => /Saves could not be stored in this browser/.test(w)), seen.warnings.join('\n'));
      await until(page, () => window.Module.probe.text('Sorry, your progress could not be saved.'));
      assert.equal(await storedFile(page, 'LocalSettingsData'), null);
      await page.evaluate(() => { window.refuseWrites = false; });
      await tapButton(page, 'Sound on');
      await until(page, () => window.Module.probe.button('Sound off'));
      await storageSettled(page);
      await waitForLine(seen, /Saves are stored in this browser again/);
      assert.match(await storedFile(page, 'LocalSettingsData'), /"MusicMute"\s*:\s*true/);
      await tapButton(page, 'Exit');
      await tapButton(page, 'Play');
      await waitForLine(seen, /^scene 2$/);
      noErrors(seen);
      await context.close();
    });
  }

  test('the site\'s data cleared mid-run and a deletion of the database are followed by stored saves',
       {timeout: 60000}, async () => {
    const context = await phone();
    const {page, seen} = await open(context);
    await waitForLine(seen, /^scene 1$/);
    await storageSettled(page);
    // The browser's own "clear site data": it closes the page's connection and deletes the database.
    const browserSide = await context.newCDPSession(page);
    await browserSide.send('Storage.clearDataForOrigin', {origin: new URL(web.url).origin, storageTypes: 'indexeddb'});
    await until(page, () => window.Module.ttStore.db === null);  // the browser closed the game's connection
    await tapButton(page, 'Settings');
    await tapButton(page, 'Music on');
    await until(page, () => window.Module.probe.button('Music off'));
    await storageSettled(page);
    assert.match(await storedFile(page, 'LocalSettingsData'), /"MusicMute"\s*:\s*true/, 'stored after the clearing');
    // Another page deleting the database is not kept waiting by the game's connection.
    const deleted = await page.evaluate(() => new Promise((done) => {
      const request = indexedDB.deleteDatabase('/data');
      request.onsuccess = () => done('deleted');
      request.onblocked = () => done('blocked');
      request.onerror = () => done('failed');
    }));
    assert.equal(deleted, 'deleted');
    await tapButton(page, 'Sound on');
    await until(page, () => window.Module.probe.button('Sound off'));
    await storageSettled(page);
    assert.match(await storedFile(page, 'LocalSettingsData'), /"SoundsMute"\s*:\s*true/, 'stored after the deletion');
    assert.ok(!seen.warnings.some((w) => /could not be stored/.test(w)), seen.warnings.join('\n'));
    noErrors(seen);
    await context.close();
  });

  test('a browser without WebGL draws the whole game on the 2D canvas', {timeout: 60000}, async () => {
    const context = await phone();
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/i.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    });
    const {page, seen} = await open(context, '?seed=5&events=1&level=10');
    await waitForLine(seen, /^scene 2$/);
    assert.equal(await page.evaluate(() => document.getElementById('sprites')), null, 'no WebGL canvas');
    await tapButton(page, 'Start');
    await waitForLine(seen, /^state Started$/);
    await until(page, () => window.Module.probe.move());
    assert.ok(await colours(page, {x: 0.05, y: 0.3, width: 0.9, height: 0.45}) > 25, 'the board is drawn');
    noErrors(seen);
    await context.close();
  });

  test('missing files are named instead of a frozen page', {timeout: 60000}, async () => {
    for (const file of ['tumbletap.data', 'tumbletap.js', 'tumbletap.wasm']) {
      const context = await phone();
      await context.route(new RegExp('/' + file.replace('.', '\\.') + '(\\?|$)'),
                          (route) => route.fulfill({status: 404, body: 'Not found'}));
      const page = await context.newPage();
      await page.goto(web.url);
      await page.waitForFunction(() => document.getElementById('status').className === 'failed', null,
                                 {timeout: 15000});
      assert.match(await page.textContent('#status-text'), /could not be loaded|stopped/, file);
      await context.close();
    }
  });
});
