// The level studio (?studio) on a phone by touch: a shape painted in a stroke and by taps, an
// objective set, undo and redo, a wrong value refused beside its field, a measurement in the worker
// equal to native tumbletap-sim's for the same link and seed (and one cancelled), export and import
// (a pasted text, a file, a damaged text refused), Play going to the level's link, the game playing
// it, and the draft back after leaving the level. Screenshots of the studio at 390 x 844 and
// 1280 x 800 go to TUMBLETAP_WEB_SHOTS (default build/web/screenshots).
// TUMBLETAP_NATIVE_SIM names the native simulator (default build/asan/tools/sim/tumbletap-sim).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {launch, Phone, startServer, watchConsole} from './browser.mjs';
import {tapButton, until} from './play.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageFolder = process.env.TUMBLETAP_WEB_PAGE || join(root, 'build/web/page');
const nativeSim = process.env.TUMBLETAP_NATIVE_SIM || join(root, 'build/asan/tools/sim/tumbletap-sim');
const shots = process.env.TUMBLETAP_WEB_SHOTS || join(root, 'build/web/screenshots');

// levels.csv without its last column (playouts a second).
const withoutSpeed = (csv) => csv.trim().split('\n').map((line) => line.replace(/,[^,]*$/, '')).join('\n');

let server;
let browser;

before(async () => {
  server = await startServer(pageFolder);
  browser = await launch();
  mkdirSync(shots, {recursive: true});
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openStudio(page) {
  await page.goto(server.url + '?studio');
  await page.waitForFunction(() => document.documentElement.dataset.studio === 'ready');
}

const draft = (page) => page.evaluate(() => window.tumbletapStudio.draft());

async function tapOn(page, locator) {
  await locator.scrollIntoViewIfNeeded();
  const box = await locator.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// Types into a field by touch and leaves it, as a player does.
async function typeInto(page, label, text) {
  const field = page.getByLabel(label, {exact: true});
  await tapOn(page, field);
  await field.fill(text);
  await field.press('Enter');
  await field.blur();
}

async function cellCentre(page, row, column) {
  const cell = page.locator(`.grid .cell[data-row="${row}"][data-column="${column}"]`);
  await cell.scrollIntoViewIfNeeded();
  const box = await cell.boundingBox();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

test('the studio on a phone paints, checks, measures like the native simulator, exports, imports and plays',
     {timeout: 300000, skip: existsSync(nativeSim) ? false : `no native simulator at ${nativeSim}`}, async () => {
  const scratch = mkdtempSync(join(tmpdir(), 'tumbletap-studio-'));
  const context = await browser.newContext(Phone);
  try {
    const page = await context.newPage();
    const seen = watchConsole(page);
    await openStudio(page);

    // A stroke of blocks across the top row's first three cells, then a tap of glass.
    await tapOn(page, page.getByRole('button', {name: 'Block', exact: true}));
    const cdp = await context.newCDPSession(page);
    const from = await cellCentre(page, 0, 0);
    const to = await cellCentre(page, 0, 2);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [from]});
    for (let i = 1; i <= 8; ++i) {
      await cdp.send('Input.dispatchTouchEvent',
                     {type: 'touchMove', touchPoints: [{x: from.x + (to.x - from.x) * i / 8, y: from.y}]});
    }
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await tapOn(page, page.getByRole('button', {name: 'Glass', exact: true}));
    const glass = await cellCentre(page, 4, 4);
    await page.touchscreen.tap(glass.x, glass.y);
    let level = await draft(page);
    assert.deepEqual(level.Shape[0].slice(0, 4), [1, 1, 1, 0]);
    assert.equal(level.Shape[4][4], 2);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({path: join(shots, 'studio-390x844.png')});

    // Objectives: 20 of tile 3 (it is spawned), then undo and redo.
    await typeInto(page, 'Objective of tile 3', '20');
    assert.deepEqual((await draft(page)).Targets.slice(0, 4), [15, 15, 20, 0]);
    await tapOn(page, page.getByRole('button', {name: 'Undo'}));
    assert.equal((await draft(page)).Targets[2], 0);
    await tapOn(page, page.getByRole('button', {name: 'Undo'}));
    assert.equal((await draft(page)).Shape[4][4], 0, 'the glass tap was one step');
    await tapOn(page, page.getByRole('button', {name: 'Redo'}));
    await tapOn(page, page.getByRole('button', {name: 'Redo'}));
    level = await draft(page);
    assert.equal(level.Targets[2], 20);
    assert.equal(level.Shape[4][4], 2);

    // A wrong value: its message beside it, and nothing to play until it is mended.
    await typeInto(page, 'Moves', '0');
    assert.match(await page.locator('[data-problem="Moves"]').textContent(), /the moves must be 5 to 99, not 0/);
    assert.equal(await page.getByRole('button', {name: 'Play'}).isDisabled(), true);
    await typeInto(page, 'Spawn weight of tile 3', '0');
    assert.match(await page.locator('[data-problem="Spawn"]').textContent(), /tile id 2.*never produce/);
    await typeInto(page, 'Spawn weight of tile 3', '10');
    await typeInto(page, 'Moves', '22');
    assert.equal(await page.locator('[data-problem="Moves"]').textContent(), '');
    assert.equal(await page.getByRole('button', {name: 'Play'}).isDisabled(), false);

    // A measurement: the same numbers as native tumbletap-sim for the level's link and seed.
    const link = await page.evaluate(() => window.tumbletapStudio.checked().link);
    await typeInto(page, 'Playouts', '60');
    await typeInto(page, 'Seed', '7');
    await tapOn(page, page.getByRole('button', {name: 'Measure'}));
    await page.waitForFunction(() => window.tumbletapStudio.result, null, {timeout: 120000});
    const result = await page.evaluate(() => window.tumbletapStudio.result);
    const out = join(scratch, 'native');
    const run = spawnSync(nativeSim, ['--link', link, '--player', 'objective', '--seed', '7', '--playouts', '60',
                                      '--jobs', '2', '--no-progress', '--out', out],
                          {encoding: 'utf8', timeout: 120000,
                           env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0', TUMBLETAP_ASSETS: join(root, 'assets'),
                                 TUMBLETAP_DATA_DIR: scratch}});
    assert.equal(run.status, 0, run.stderr);
    assert.equal(withoutSpeed(result.csv), withoutSpeed(readFileSync(join(out, 'levels.csv'), 'utf8')));
    const shown = await page.locator('.results').textContent();
    assert.match(shown, new RegExp(`Pass rate ${(result.passRate * 100).toFixed(1)} %`));
    assert.match(shown, /designed curve/);
    assert.equal(await page.locator('progress').evaluate((bar) => bar.value), 60);
    await page.locator('.results').scrollIntoViewIfNeeded();
    await page.screenshot({path: join(shots, 'studio-390x844-measured.png')});

    // A long measurement is cancelled; the page takes taps while it runs.
    await page.getByLabel('Player', {exact: true}).selectOption('search');
    await typeInto(page, 'Playouts', '2000');
    await tapOn(page, page.getByRole('button', {name: 'Measure'}));
    await page.waitForFunction(() => Number(document.querySelector('progress').value) >= 25, null, {timeout: 120000});
    await tapOn(page, page.getByRole('button', {name: 'Ordinary', exact: true}));
    assert.equal(await page.getByRole('button', {name: 'Ordinary', exact: true}).getAttribute('aria-pressed'), 'true',
                 'the page takes a tap while the worker measures');
    assert.ok(await page.locator('progress').evaluate((bar) => bar.value < 2000));
    await tapOn(page, page.getByRole('button', {name: 'Cancel'}));
    assert.match(await page.locator('.progress .note').textContent(), /Cancelled/);
    assert.equal(await page.getByRole('button', {name: 'Measure'}).isDisabled(), false);

    // Export, then import it changed: pasted, and from a file; a damaged text is refused.
    const exported = await page.getByLabel('The level as a configuration row').inputValue();
    const config = JSON.parse(exported);
    assert.equal(config.Levels.length, 1);
    assert.equal(config.Levels[0].Moves, 22);
    assert.equal(config.Targets[0].Tile03, 20);
    assert.equal(config.Shapes.at(-1).LevelGenerationShape[4][4], 2);
    config.Levels[0].Moves = 30;
    await typeInto(page, 'Paste a level', JSON.stringify(config));
    await tapOn(page, page.getByRole('button', {name: 'Import'}));
    assert.equal((await draft(page)).Moves, 30);
    await typeInto(page, 'Paste a level', exported.replace('"Moves":22', '"Moves":"many"'));
    await tapOn(page, page.getByRole('button', {name: 'Import'}));
    assert.match(await page.locator('.note.refused').textContent(), /Not imported/);
    assert.equal((await draft(page)).Moves, 30, 'a refused text leaves the draft alone');
    const file = join(scratch, 'level.json');
    writeFileSync(file, exported);
    await page.getByLabel('Open a level file').setInputFiles(file);
    await page.waitForFunction(() => window.tumbletapStudio.draft().Moves === 22);
    assert.equal(await page.getByLabel('The level as a configuration row').inputValue(), exported);
    await typeInto(page, 'Moves', '30');

    // Play goes to the level's link, which decodes to the level; back in the studio the draft is there.
    const before = await draft(page);
    // The game takes the fragment out of the address once it has read it: the address is the one
    // the studio went to.
    const arrival = page.waitForEvent('framenavigated', {
      predicate: (frame) => frame === page.mainFrame() && /#level=/.test(frame.url()), timeout: 20000});
    await tapOn(page, page.getByRole('button', {name: 'Play'}));
    const url = new URL((await arrival).url());
    assert.equal(url.search, '');
    const fragment = new URLSearchParams(url.hash.slice(1));
    assert.equal(fragment.get('from'), 'studio');
    // The game plays the level of the link on its own board and, when the player leaves it, comes
    // back to the studio with the draft as it was.
    await until(page, () => window.Module.probe.button('Start'), 30000);
    await tapButton(page, 'Start');
    const board = await until(page, () => window.Module.probe.board(), 30000);
    const rows = board.split('|');
    assert.equal(rows.length, before.Rows);
    assert.ok(rows.every((line) => line.split(' ').length === before.Columns), board);
    await tapButton(page, 'Pause');
    await tapButton(page, 'Home');
    await page.waitForURL(/\?studio$/, {timeout: 20000});
    await page.waitForFunction(() => document.documentElement.dataset.studio === 'ready');
    assert.deepEqual(await draft(page), before);
    const decoded = await page.evaluate((text) => window.tumbletapStudio.decode(text), fragment.get('level'));
    assert.equal(decoded.ok, true);
    assert.equal(decoded.export, await page.getByLabel('The level as a configuration row').inputValue());
    assert.equal(decoded.seed, null);
    assert.deepEqual(seen.errors, []);
  } finally {
    await context.close();
    rmSync(scratch, {recursive: true, force: true});
  }
});

test('the studio on a wide screen with a mouse', {timeout: 60000}, async () => {
  const context = await browser.newContext({viewport: {width: 1280, height: 800}});
  try {
    const page = await context.newPage();
    const seen = watchConsole(page);
    await openStudio(page);
    await page.getByRole('button', {name: 'Block', exact: true}).click();
    const from = await cellCentre(page, 7, 0);
    const to = await cellCentre(page, 7, 3);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, {steps: 6});
    await page.mouse.up();
    assert.deepEqual((await draft(page)).Shape[7].slice(0, 5), [1, 1, 1, 1, 0]);
    // A challenge link carries the board seed.
    await page.getByLabel('Challenge: the same board for everyone').check();
    await page.getByLabel('Board seed').fill('4242');
    await page.getByLabel('Board seed').press('Enter');
    await page.getByRole('button', {name: 'Share'}).click();
    const shared = new URL(await page.getByLabel('Share link').inputValue());
    const decoded = await page.evaluate((text) => window.tumbletapStudio.decode(text),
                                        new URLSearchParams(shared.hash.slice(1)).get('level'));
    assert.equal(decoded.seed, 4242);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({path: join(shots, 'studio-1280x800.png')});

    // A damaged kept draft gives a new one, with a warning.
    await page.evaluate(() => localStorage.setItem('tumbletap.studio', '{"draft": {"Lvl": "one", "Shape": [[0]]}}'));
    await openStudio(page);
    const fresh = await draft(page);
    assert.equal(fresh.Lvl, 1001);
    assert.equal(fresh.Shape.length, 8);
    assert.ok(seen.warnings.some((line) => /kept draft could not be used/.test(line)), seen.warnings.join('\n'));
    assert.deepEqual(seen.errors, []);
  } finally {
    await context.close();
  }
});

test('the studio opens offline once it was opened online', {timeout: 90000}, async () => {
  const context = await browser.newContext(Phone);
  try {
    const page = await context.newPage();
    const seen = watchConsole(page);
    await openStudio(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // Under the offline copy's worker, the studio's files are kept as they are first asked for.
    await openStudio(page);
    assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
    await context.setOffline(true);
    await openStudio(page);
    assert.equal((await draft(page)).Lvl, 1001);
    assert.deepEqual(seen.errors, []);
  } finally {
    await context.close();
  }
});
