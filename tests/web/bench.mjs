// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the web build, measured in headless Chromium on the site served on loopback
// (scripts/web/serve.py): what a first visit downloads, the time to the first picture on loopback
// and through Chromium's network throttling (the window's still picture and the program's
// window, on a first visit and on a second one from the browser's cache), and how busy the page's
// main thread is while the page is left alone, still and with the display running. Prints them;
// asserts nothing.
//
//   node tests/web/bench.mjs            (after scripts/web/build.sh; npm ci in tests/web first)
// LUMENICA_CHROMIUM and LUMENICA_WEB_DIR as for the tests; LUMENICA_BENCH_RUNS (default 5).
import {spawn} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = process.env.LUMENICA_WEB_DIR || path.join(here, '..', '..', 'build-web');
const chromium = process.env.LUMENICA_CHROMIUM || '/usr/bin/chromium';
const runs = Number(process.env.LUMENICA_BENCH_RUNS || 5);
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = spawn('python3', [path.join(here, '..', '..', 'scripts', 'web', 'serve.py'), path.join(webDir, 'site'), '0'],
                     {stdio: ['ignore', 'pipe', 'inherit']});
const url = await new Promise(resolve => server.stdout.once('data', chunk => resolve(chunk.toString().trim())));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.geteuid && process.geteuid() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});

// One first visit: the bytes that came over the network and the milliseconds from the start of
// navigation to the first frame with the program's window.
async function visit(network, {context = browser, cached = false} = {}) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: !cached});
  // A first visit has neither the browser's cache nor the service worker an earlier one left.
  if (!cached)
    await page.setBypassServiceWorker(true);
  if (network)
    await cdp.send('Network.emulateNetworkConditions', {offline: false, ...network});
  let bytes = 0;
  cdp.on('Network.loadingFinished', event => { bytes += event.encodedDataLength; });
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('lumenica-shown').length > 0, {timeout: 60000});
  const [shown, still] = await page.evaluate(() => ['lumenica-shown', 'lumenica-still'].map(name =>
    (performance.getEntriesByName(name)[0] || {startTime: NaN}).startTime));
  return {page, cdp, bytes, shown, still};
}

// The share of `seconds` that the page's main thread spent on tasks, left alone.
async function busy(page, seconds) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
  const before = await task(), start = Date.now();
  await sleep(seconds * 1000);
  const spent = (await task()) - before;
  return spent / ((Date.now() - start) / 1000);
}

async function clickControl(page, name) {
  const [left, top, width, height] = (await page.evaluate(n => window.lumenica.lumenicaGeometry(n), name)).split(',').map(Number);
  await page.mouse.click(left + Math.min(12, width / 2), top + height / 2);
  await sleep(200);
}

const figures = [];
const loopback = [];
let downloaded = 0;
for (let i = 0; i < runs; ++i) {
  const {page, bytes, shown} = await visit(null);
  loopback.push(shown);
  downloaded = bytes;
  await page.close();
}
figures.push(['first visit downloads', `${(downloaded / 1e6).toFixed(2)} MB`]);
figures.push(['first picture, loopback', `${(median(loopback) / 1000).toFixed(2)} s (median of ${runs})`]);
for (const [name, mbit] of [['20 Mbit/s, 20 ms', 20], ['10 Mbit/s, 20 ms', 10]]) {
  const times = [];
  for (let i = 0; i < Math.min(runs, 3); ++i) {
    const {page, shown} = await visit({latency: 20, downloadThroughput: mbit * 1e6 / 8, uploadThroughput: mbit * 1e6 / 8});
    times.push(shown);
    await page.close();
  }
  figures.push([`first picture, ${name}`, `${(median(times) / 1000).toFixed(2)} s (median of ${times.length})`]);
}
// A school's slow line: the still at once, the window once the program has come; a second visit
// takes the program from the browser (its HTTP cache and the service worker's).
{
  const school = {latency: 150, downloadThroughput: 2e6 / 8, uploadThroughput: 2e6 / 8};
  const first = [], still = [], second = [];
  for (let i = 0; i < Math.min(runs, 3); ++i) {
    const context = await browser.createBrowserContext();
    const one = await visit(school, {context, cached: true});
    first.push(one.shown);
    still.push(one.still);
    await one.page.evaluate(() => navigator.serviceWorker.ready);
    await one.page.close();
    const two = await visit(school, {context, cached: true});
    second.push(two.shown);
    await context.close();
  }
  const s = values => `${(median(values) / 1000).toFixed(2)} s (median of ${values.length})`;
  figures.push(['still picture, 2 Mbit/s, 150 ms, first visit', s(still)]);
  figures.push(['first picture, 2 Mbit/s, 150 ms, first visit', s(first)]);
  figures.push(['first picture, 2 Mbit/s, 150 ms, second visit', s(second)]);
}
{
  const {page} = await visit(null);
  await sleep(500);
  figures.push(['main thread busy, untouched, still', `${(100 * await busy(page, 5)).toFixed(2)} %`]);
  await clickControl(page, 'Check1');
  await clickControl(page, 'Check3');
  await clickControl(page, 'Command3');
  await sleep(500);
  if (await page.evaluate(() => window.lumenica.lumenicaText('Command3')) !== 'Стоп')
    throw new Error('the display did not start');
  figures.push(['main thread busy, untouched, H and Na running', `${(100 * await busy(page, 5)).toFixed(2)} %`]);
  await page.close();
}
await browser.close();
server.kill();

const width = Math.max(...figures.map(([name]) => name.length));
for (const [name, value] of figures)
  console.log(`${name.padEnd(width)}  ${value}`);
