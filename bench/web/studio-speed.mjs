// Playouts a second of the level studio's measurement in the page (its worker, one thread) against
// native tumbletap-sim on one worker (--jobs 1), for the same shipped level, player, seed and
// playouts. Both are wall time of the playing alone: the page's from the worker's first chunk to its
// last, the native's from the simulator's own speed column (playouts per second of processor time).
// node bench/web/studio-speed.mjs [--level ID] [--player NAME] [--playouts N] [--native PATH]
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch, startServer} from '../../tests/web/browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const levelId = Number(option('--level', '21'));
const player = option('--player', 'objective');
const playouts = Number(option('--playouts', '500'));
const native = option('--native', join(root, 'build/release/tools/sim/tumbletap-sim'));

// The shipped level as the studio imports it: its row, its two tile rows, its GridShape.
const config = JSON.parse(readFileSync(join(root, 'assets/Resources/LevelsConfig.json'), 'utf8'));
const row = config.Levels.find((level) => level.Lvl === levelId);
const named = (list, name) => list.find((entry) => entry.Name.toLowerCase() === name.toLowerCase());
const text = JSON.stringify({Levels: [row], Targets: [named(config.Targets, row.TargetType)],
                             TileDistribution: [named(config.TileDistribution, row.SpawnDistribution)]});

const server = await startServer(join(root, 'build/web/page'));
const browser = await launch();
const scratch = mkdtempSync(join(tmpdir(), 'tumbletap-studio-speed-'));
try {
  const page = await browser.newPage();
  await page.goto(server.url + '?studio');
  await page.waitForFunction(() => document.documentElement.dataset.studio === 'ready');
  await page.getByLabel('Paste a level').fill(text);
  await page.getByRole('button', {name: 'Import'}).click();
  await page.getByLabel('Player', {exact: true}).selectOption(player);
  await page.getByLabel('Playouts', {exact: true}).fill(String(playouts));
  await page.getByLabel('Playouts', {exact: true}).press('Enter');
  await page.getByLabel('Seed', {exact: true}).fill('1');
  await page.getByLabel('Seed', {exact: true}).press('Enter');
  const link = await page.evaluate(() => window.tumbletapStudio.checked().link);
  await page.getByRole('button', {name: 'Measure'}).click();
  await page.waitForFunction(() => window.tumbletapStudio.result, null, {timeout: 600000});
  const seconds = await page.evaluate(() => window.tumbletapStudio.seconds);

  const out = join(scratch, 'native');
  const run = spawnSync(native, ['--link', link, '--player', player, '--playouts', String(playouts), '--seed', '1',
                                 '--jobs', '1', '--no-progress', '--out', out],
                        {encoding: 'utf8', env: {...process.env, TUMBLETAP_ASSETS: join(root, 'assets'),
                                                 TUMBLETAP_DATA_DIR: scratch}});
  if (run.status !== 0) throw new Error(run.stderr);
  const lines = readFileSync(join(out, 'levels.csv'), 'utf8').trim().split('\n');
  const nativeRate = Number(lines[1].split(',').at(-1));
  const pageRate = playouts / seconds;
  console.log(`level ${levelId}, ${player}, ${playouts} playouts, seed 1`);
  console.log(`page (worker): ${pageRate.toFixed(0)} playouts a second (${seconds.toFixed(2)} s)`);
  console.log(`native (--jobs 1): ${nativeRate.toFixed(0)} playouts a second`);
  console.log(`page / native: ${(pageRate / nativeRate).toFixed(2)}`);
} finally {
  await browser.close();
  await server.close();
  rmSync(scratch, {recursive: true, force: true});
}
