// Where a busy level's frame time goes: level 29 (10 x 10, seed 1) played whole by touch with the
// CPU slowed as a phone's is, under the DevTools protocol's sampling profiler (figures for the
// README, not a test):
//   node bench/web/profile.mjs [--rate N] [--interval US] [--top N] [--preview S] [--save FILE] [--no-glyphs] [PAGE_FOLDER]
//   node bench/web/profile.mjs --from FILE [--top N]   (a profile saved before, read again)
// The module's function names are there only when it was linked with them (`--profiling-funcs`):
//   cmake -B build/web -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs && cmake --build build/web
// (and `-DCMAKE_EXE_LINKER_FLAGS=` to link without them again). A frame is a run of samples under
// the engine's frame callback (OnAnimationFrame, or the lambda it is inlined into). Prints the
// frames' time; the functions that took the most of it, inclusive and self, over every frame and
// over the slowest 5 % and the next 15 % of the frames; by bands of frames from the slowest, the milliseconds a frame spent on
// average making copies, starting decodes, on the interface canvas (its texts apart), the sprites
// and the engine; and the page's drawing counts (copies made inside frames and between them,
// pictures first decoded inside a frame, interface redraws and texts). --no-glyphs draws the
// numbers through fillText like every other text, as the page did before it drew them from glyphs.
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch, Phone, startServer} from '../../tests/web/browser.mjs';
import {playLevelQuietly, tapButton, throttle, until} from '../../tests/web/play.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const options = process.argv.slice(2);
const take = (name, fallback) => {
  const at = options.indexOf(name);
  return at >= 0 ? Number(options.splice(at, 2)[1]) : fallback;
};
const rate = take('--rate', 4);
const interval = take('--interval', 100);
const top = take('--top', 25);
const preview = take('--preview', 0);  // seconds the target preview is read before Start
const named = (name) => {
  const at = options.indexOf(name);
  return at >= 0 ? options.splice(at, 2)[1] : null;
};
const save = named('--save');
const fillTextOnly = options.includes('--no-glyphs') && options.splice(options.indexOf('--no-glyphs'), 1).length > 0;
const from = named('--from');
const folder = options[0] || join(root, 'build/web/page');

async function played() {
  const server = await startServer(folder);
  const browser = await launch();
  const context = await browser.newContext(Phone);
  await context.route(server.url + 'LevelsConfig.json', (route) => route.fulfill({status: 503, body: ''}));
  const page = await context.newPage();
  await page.goto(server.url + '?seed=1&level=29');
  await until(page, () => window.Module?.probe?.button('Start'), 30000);
  if (fillTextOnly) await page.evaluate(() => window.Module.probe.useGlyphs(false));
  const cdp = await throttle(context, page, rate);
  await page.waitForTimeout(preview * 1000);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', {interval});
  const countsBefore = await page.evaluate(() => window.Module.probe.memory());
  await cdp.send('Profiler.start');
  await tapButton(page, 'Start', 30000);
  await until(page, () => window.Module.probe.move(), 30000);
  const {outcome, taps} = await playLevelQuietly(page);
  const {profile} = await cdp.send('Profiler.stop');
  const counts = await page.evaluate(() => window.Module.probe.memory());
  await context.close();
  await browser.close();
  await server.close();
  const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
  return {profile, outcome, taps, countsBefore, counts, noGlyphs: fillTextOnly, load};
}

const run = from ? JSON.parse(readFileSync(from, 'utf8')) : await played();
if (save) writeFileSync(save, JSON.stringify(run));
const {profile, outcome, taps, countsBefore, counts, noGlyphs, load} = run;

const parent = new Map();
const byId = new Map();
for (const node of profile.nodes) {
  byId.set(node.id, node);
  for (const child of node.children || []) parent.set(child, node.id);
}
const stacks = new Map();  // node id -> function names, leaf first
const stackOf = (id) => {
  let names = stacks.get(id);
  if (!names) {
    names = [];
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const frame = byId.get(at).callFrame;
      names.push(frame.functionName || '(anonymous ' + (frame.url.split('/').pop() || '?') + ':' + frame.lineNumber + ')');
    }
    stacks.set(id, names);
  }
  return names;
};

// Frames: runs of samples under the frame callback; each sample weighs the time until the next.
const frames = [];
let current = null;
for (let i = 0; i < profile.samples.length; ++i) {
  const ms = (profile.timeDeltas[i + 1] ?? 0) / 1000;
  const names = stackOf(profile.samples[i]);
  if (!names.some((name) => /OnAnimationFrame|WebBackend::Wake\(\)::/.test(name))) {
    current = null;
    continue;
  }
  if (!current) frames.push(current = {ms: 0, samples: []});
  current.ms += ms;
  current.samples.push({names, ms});
}

if (frames.length === 0) {
  const seen = new Map();
  for (const id of profile.samples) for (const name of new Set(stackOf(id))) seen.set(name, (seen.get(name) || 0) + 1);
  throw new Error('no frame callback in the profile (was the module linked with --profiling-funcs?); the most ' +
                  'sampled functions: ' + [...seen].sort((a, b) => b[1] - a[1]).slice(0, 30).map((e) => e[0]).join(', '));
}

const tally = (list) => {
  const inclusive = new Map(), self = new Map();
  let total = 0;
  for (const frame of list) {
    for (const {names, ms} of frame.samples) {
      total += ms;
      self.set(names[0], (self.get(names[0]) || 0) + ms);
      for (const name of new Set(names)) inclusive.set(name, (inclusive.get(name) || 0) + ms);
    }
  }
  const rows = (map) => [...map].sort((a, b) => b[1] - a[1]).slice(0, top)
                                .map(([name, ms]) => `  ${(100 * ms / total).toFixed(1).padStart(5)} %  ${ms.toFixed(1).padStart(8)} ms  ${name.slice(0, 110)}`);
  return {total, inclusive: rows(inclusive), self: rows(self)};
};

const sorted = [...frames].sort((a, b) => b.ms - a.ms);
const slowest = sorted.slice(0, Math.max(1, Math.round(frames.length / 10)));
console.log(`level 29 at ${rate}x CPU${preview ? `, the preview read ${preview} s,` : ''}${noGlyphs ? ', numbers through fillText' : ''} (${taps} taps, ${outcome}), load average ${load}: ${frames.length} frames in the ` +
            `profile, ${sorted.reduce((s, f) => s + f.ms, 0).toFixed(0)} ms in frame callbacks; the slowest tenth ` +
            `(${slowest.length}) ${slowest.reduce((s, f) => s + f.ms, 0).toFixed(0)} ms, from ` +
            `${slowest[slowest.length - 1].ms.toFixed(1)} ms up`);
const band = (from, to) => sorted.slice(Math.round(frames.length * from), Math.max(1, Math.round(frames.length * to)));
for (const [title, list] of [['every frame', frames], ['the slowest 5 %', band(0, 0.05)], ['the next 15 % (5-20 %)', band(0.05, 0.2)]]) {
  const {total, inclusive, self} = tally(list);
  console.log(`\n${title} (${total.toFixed(0)} ms), inclusive:\n${inclusive.join('\n')}\n${title}, self:\n${self.join('\n')}`);
}
// What a sample's time went to, by the first of these its stack holds.
const part = (names) => {
  const has = (name) => names.includes(name);
  if (has('glMake') || has('makeBitmap')) return 'copies';
  if (has('image')) return 'decodes';
  if (has('uiText') || has('textWidth') || has('glyphWidth')) return 'texts';  // the interface's, laid out or from glyphs
  if (has('_tt_draw')) return has('glSprites') ? 'sprites' : 'interface';
  if (names.some((name) => name.startsWith('Engine::Detail::Runtime::RunFrame'))) return 'engine';
  return 'other';
};
console.log('\nby bands of frames, from the slowest (ms a frame on average):');
const bands = [[0, 0.05, 'slowest 5 %'], [0.05, 0.2, '80th-95th percentile'], [0.2, 0.5, '50th-80th'], [0.5, 1, 'fastest half']];
for (const [from, to, title] of bands) {
  const list = band(from, to);
  const sums = new Map();
  let total = 0;
  for (const frame of list) {
    total += frame.ms;
    for (const {names, ms} of frame.samples) sums.set(part(names), (sums.get(part(names)) || 0) + ms);
  }
  const shares = [...sums].sort((a, b) => b[1] - a[1]).map(([name, ms]) => `${name} ${(ms / list.length).toFixed(1)}`);
  console.log(`  ${title}: ${(total / list.length).toFixed(1)} ms; ${shares.join(', ')}`);
}
const keys = ['copiesInFrame', 'copiesAhead', 'decodesInFrame', 'uiWhole', 'uiClipped', 'uiTexts', 'uiNumbers',
              'textsMeasured', 'glyphsMade'];
console.log('\nduring the level: ' + keys.filter((key) => key in counts)
                                        .map((key) => `${key} ${counts[key] - (countsBefore[key] || 0)}`).join(', '));
const made = counts.inFrame || [];
if (made.length > 0) console.log(`the last ${made.length} made inside frames:\n  ` + made.join('\n  '));
