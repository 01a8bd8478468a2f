// Plays the browser build (build/web) in headless Chromium on a phone-sized touch screen: the
// first frame, the canvas filling the screen and following a rotation, sound held until the first
// touch, the tutorial played with touch drags along its arrow up to "Lv. 2" (the label read from
// the screen too), vibration, and the level reached kept over a reload and a closed tab. Saves screenshots into the output folder and
// prints `web: N passed, M failed` and the frame time of the played level.
//
//   node web-test.mjs SITE_DIR OUT_DIR
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: node web-test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 390, height: 844 };
const scale = 3;

// --- a static server for the page, on loopback only ----------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const siteRoot = path.resolve(siteDir);
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  const file = path.join(siteRoot, name === '/' ? 'index.html' : name);
  if (!file.startsWith(siteRoot + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// --- checks ----------------------------------------------------------------------------------------
const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(page, what, predicate, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await predicate();
    if (last) return last;
    await sleep(100);
  }
  throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
}
const state = (page) => page.evaluate(() => (window.Module && Module.calledRun ? Module.ragdollState() : null));
// Where a drag goes: along the tutorial's arrow, or once it has taught its moves, at the enemy.
const aimOf = (s) => (s && s.tutorial && (s.tutorial.aim || s.tutorial.enemy)) || null;
let shot = 0;
async function screenshot(page, name) {
  const file = path.join(outDir, `${String(++shot).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// The level label as the screen shows it, read by OCR (tesseract) from a picture of the label
// with the canvas drawn in inverted grey (dark text on light reads best).
let labels = 0;
async function labelOnScreen(page, s) {
  if (!s.levelAt) return 'no label';
  const x = (s.levelAt[0] * viewport.width) / s.screen[0];
  const y = ((s.screen[1] - s.levelAt[1]) * viewport.height) / s.screen[1];
  const file = path.join(outDir, `label-${++labels}.png`);
  await page.evaluate(() => { document.getElementById('canvas').style.filter = 'grayscale(1) invert(1)'; });
  await page.screenshot({ path: file, clip: { x: Math.max(0, x - 65), y: Math.max(0, y - 22), width: 130, height: 44 } });
  await page.evaluate(() => { document.getElementById('canvas').style.filter = ''; });
  const read = spawnSync('tesseract', [file, '-', '--psm', '7'], { encoding: 'utf8' });
  return read.status === 0 ? read.stdout.trim() : `tesseract failed: ${read.stderr.trim()}`;
}

// Opens the page and waits until the game has drawn frames. Returns its state.
async function openGame(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(url);
  try {
    return await waitFor(page, 'the first frame', async () => {
      const s = await state(page);
      return s && s.frames > 2 && s.level ? s : null;
    }, 60000);
  } catch (e) {
    throw new Error(`${e.message}; page errors: ${errors.join(' | ') || 'none'}`);
  }
}

// One touch drag with CDP touch events: down at `from`, along the arrow to `distance` CSS pixels,
// held there (following the arrow, which moves with the fighters) for `holdMs`, then up.
async function drag(page, cdp, from, distance, holdMs) {
  const at = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  const toward = async () => {
    const aim = aimOf(await state(page));
    // The engine's y axis points up, the page's down.
    return aim ? { x: from.x + aim[0] * distance, y: from.y - aim[1] * distance } : null;
  };
  let target = await toward();
  if (!target) return false;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(from) });
  const steps = 8;
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + ((target.x - from.x) * i) / steps, y: from.y + ((target.y - from.y) * i) / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
    await sleep(16);
  }
  const end = Date.now() + holdMs;
  while (Date.now() < end) {
    target = (await toward()) || target;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(target) });
    await sleep(30);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return true;
}

// A tap on a point the game gives in its screen pixels (y up).
async function tap(cdp, s, at) {
  const point = { x: (at[0] * viewport.width) / s.screen[0], y: ((s.screen[1] - at[1]) * viewport.height) / s.screen[1] };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...point, id: 2 }] });
  await sleep(60);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const browser = await chromium.launch({
  executablePath: browserPath,
  headless: true,
  // WebGL on the software rasteriser.
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
});
let msPerFrame = null;
let msBetweenFrames = null;
let framesTimed = 0;
try {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  // Every vibration the game asks for, counted (headless Chromium has no motor to ask).
  // Headless Chromium lets a page's sound start on its own; a phone's browser holds it until a
  // gesture. Every audio context here starts held, as there, so the game must resume it on a touch.
  await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
    const Native = window.AudioContext;
    window.audioContexts = [];
    window.AudioContext = class extends Native {
      constructor(...args) {
        super(...args);
        this.suspend();
        window.audioContexts.push(this);
      }
    };
  });
  let page = await context.newPage();
  const first = await openGame(page);
  check('first frame drawn', first.frames > 2, `${first.frames} frames, label ${first.level}`);
  await screenshot(page, 'first-frame');
  const seenFirst = await labelOnScreen(page, first);
  check('opens at the tutorial', first.level === 'Lv. 1' && first.tutorial !== null && seenFirst.startsWith('Lv. 1'),
    `label ${first.level}, screen '${seenFirst}'`);

  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { css: [r.width, r.height], backing: [c.width, c.height] };
  });
  check('canvas fills the screen at the device scale',
    canvas.css[0] === viewport.width && canvas.css[1] === viewport.height &&
      canvas.backing[0] === viewport.width * scale && canvas.backing[1] === viewport.height * scale &&
      first.screen[0] === canvas.backing[0] && first.screen[1] === canvas.backing[1],
    `css ${canvas.css}, backing ${canvas.backing}, game ${first.screen}`);

  // Per-frame work, timed around the game's frame function by emscripten's main-loop hooks, and
  // the time from one frame's start to the next (the display's pace when the work fits).
  await page.evaluate(() => {
    window.frameTimes = [];
    window.frameIntervals = [];
    let began = 0;
    Module.preMainLoop = () => {
      const now = performance.now();
      if (began > 0) window.frameIntervals.push(now - began);
      began = now;
    };
    Module.postMainLoop = () => { window.frameTimes.push(performance.now() - began); };
  });

  const audioState = () => page.evaluate(() => window.audioContexts.map((c) => c.state).join(',') || 'none');
  const audioBefore = await audioState();
  const cdp = await context.newCDPSession(page);
  const from = { x: viewport.width * 0.5, y: viewport.height * 0.7 };
  const distance = viewport.width * 0.3;
  let drags = 0;
  let reached = null;
  const stepsSeen = new Set();
  const started = Date.now();
  while (Date.now() - started < 180000) {
    const s = await state(page);
    if (s.level === 'Lv. 2') { reached = s; break; }
    const t = s.tutorial;
    const end = s.buttons.levelUp || s.buttons.gameOver;
    if (end) {
      if (s.buttons.levelUp && !stepsSeen.has('won')) {
        stepsSeen.add('won');
        await screenshot(page, 'tutorial-won');
      }
      await tap(cdp, s, end);
      await sleep(500);
    } else if (t && t.accepting && aimOf(s)) {
      if (!stepsSeen.has(t.step)) {
        stepsSeen.add(t.step);
        await screenshot(page, `tutorial-step-${t.step}`);
      }
      if (await drag(page, cdp, from, distance, 250)) drags++;
      await sleep(t.step === 0 ? 50 : 700);
    } else {
      await sleep(100);
    }
  }
  const audioAfter = await audioState();
  check('sound waits for the first touch', audioBefore === 'suspended' && audioAfter === 'running',
    `before ${audioBefore}, after ${audioAfter}`);
  check('tutorial played with touch drags to Lv. 2', reached !== null,
    `${drags} drags, steps ${[...stepsSeen].join(',')}, ${((Date.now() - started) / 1000).toFixed(1)} s`);
  if (reached) {
    await screenshot(page, 'level-2');
    const seen = await labelOnScreen(page, reached);
    check('the screen shows Lv. 2', seen.startsWith('Lv. 2'), `read '${seen}'`);
  }
  // The vibration switch: off is silent, on again gives one vibration, through the browser's call.
  const vibrationsBefore = await page.evaluate(() => window.vibrations.length);
  for (let i = 0; i < 2; i++) {
    const s = await state(page);
    if (s.buttons.vibration) await tap(cdp, s, s.buttons.vibration);
    await sleep(400);
  }
  const vibrations = (await page.evaluate(() => window.vibrations.length)) - vibrationsBefore;
  check('the vibration switch vibrates through the browser', vibrations === 1, `${vibrations} vibrations after off and on`);
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const times = await page.evaluate(() => window.frameTimes);
  const intervals = await page.evaluate(() => window.frameIntervals);
  if (times.length > 0) msPerFrame = median(times);
  if (intervals.length > 0) msBetweenFrames = median(intervals);
  framesTimed = times.length;

  // A rotation to landscape: the canvas becomes a portrait column and the game follows its size.
  await page.setViewportSize({ width: viewport.height, height: viewport.width });
  const turned = await waitFor(page, 'the game to follow the rotation', async () => {
    const s = await state(page);
    return s.screen[1] === viewport.width * scale ? s : null;
  }, 10000).catch(() => null);
  const column = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().width);
  check('a rotation keeps a portrait canvas the game follows',
    turned !== null && Math.abs(column - (viewport.width * 9) / 16) < 1 && Math.abs(turned.screen[0] - column * scale) < scale,
    `canvas ${column.toFixed(1)} CSS px wide, game ${turned && turned.screen}`);
  await screenshot(page, 'landscape');
  await page.setViewportSize(viewport);

  // The level reached is kept: written back to storage, then read again after a reload...
  await waitFor(page, 'the data folder written back', () => page.evaluate(() => {
    const k = Module.ragdollStorage;
    return k.written > 0 && !k.running && !k.pending;
  }), 10000).catch(() => null);
  const failedWrites = await page.evaluate(() => Module.ragdollStorage.failed);
  check('data folder written back without failures', failedWrites === 0, `${failedWrites} failed`);
  const reloaded = await (async () => { await page.reload(); return openGame(page); })().catch((e) => ({ error: e.message }));
  const seenAfterReload = reloaded.error ? '' : await labelOnScreen(page, reloaded);
  check('a reload opens at the level reached', reloaded.level === 'Lv. 2' && reloaded.tutorial === null &&
    seenAfterReload.startsWith('Lv. 2'), reloaded.error || `label ${reloaded.level}, screen '${seenAfterReload}'`);
  await screenshot(page, 'after-reload');

  // ...and after the tab is closed and the page opened anew.
  await page.close();
  page = await context.newPage();
  const reopened = await openGame(page).catch((e) => ({ error: e.message }));
  check('a new tab opens at the level reached', reopened.level === 'Lv. 2', reopened.error || `label ${reopened.level}`);

  // A damaged store is handled as on the desktop: moved aside with a warning, and the game starts
  // afresh at the tutorial.
  const warnings = [];
  page.on('console', (m) => warnings.push(m.text()));
  await page.evaluate(() => {
    Module.FS.writeFile('/data/prefs.sqlite3', 'not a database, just text where the store was');
    for (const companion of ['-wal', '-shm', '-journal'])
      if (Module.FS.analyzePath('/data/prefs.sqlite3' + companion).exists) Module.FS.unlink('/data/prefs.sqlite3' + companion);
    Module.ragdollKeepData();
  });
  await waitFor(page, 'the damaged store written back', () => page.evaluate(() => !Module.ragdollStorage.running), 10000);
  await page.reload();
  const fresh = await openGame(page).catch((e) => ({ error: e.message }));
  const aside = fresh.error ? [] : await page.evaluate(() => Module.FS.readdir('/data').filter((n) => n.includes('corrupt')));
  check('a damaged store is moved aside and the game starts afresh',
    fresh.level === 'Lv. 1' && aside.length === 1 && warnings.some((w) => w.includes(aside[0])),
    fresh.error || `label ${fresh.level}, aside ${aside.join(' ') || 'none'}`);

  // The mouse works as well as a finger: two clicks on the vibration switch, one vibration.
  const clicksBefore = await page.evaluate(() => window.vibrations.length);
  for (let i = 0; i < 2 && !fresh.error; i++) {
    const s = await state(page);
    if (!s.buttons.vibration) break;
    const [x, y] = s.buttons.vibration;
    await page.mouse.click((x * viewport.width) / s.screen[0], ((s.screen[1] - y) * viewport.height) / s.screen[1]);
    await sleep(400);
  }
  const clicked = (await page.evaluate(() => window.vibrations.length)) - clicksBefore;
  check('the mouse works too', clicked === 1, `${clicked} vibrations after two clicks`);
  await context.close();
} catch (e) {
  check('the run went through', false, e.message);
} finally {
  await browser.close();
  server.close();
}

if (msPerFrame !== null) {
  console.log(`web: ${framesTimed} frames of the tutorial timed`);
  console.log(`figure web.ms_per_frame ${msPerFrame.toFixed(2)} ms`);
  if (msBetweenFrames !== null) console.log(`figure web.ms_between_frames ${msBetweenFrames.toFixed(2)} ms`);
}
else check('frame times measured', false);
const failed = results.filter((r) => !r.ok).length;
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
