// The browser test of the web page (make web-test): headless Chromium loads build/web from a
// local server, clicks the start screen and reads the console line the page prints once a
// second ("music order O row R ms T scene NAME"): the music must advance at real-time rate
// within 5%, the scene must be the one the scene table gives for the heard position, and
// nothing may go to the console as an error. Then the still picture (?seconds=T) at three
// moments of three scenes is compared with the Linux capture of the same frame: PSNR per
// frame, at least 30 dB (two software renderers round differently); addresses that ask for no
// frame, or for days of show, are refused.
//
// node web_test.mjs WEB_DIR CAPTURE_DIR CAPTURE_COMPARE SCENE_TABLE_CPP OUT_DIR FPS T1 T2 T3
import {chromium} from 'playwright-core';
import {spawn, execFileSync} from 'node:child_process';
import {readFileSync, mkdirSync} from 'node:fs';
import path from 'node:path';

const [webDir, captureDir, captureCompare, sceneTableSource, outDir, fpsText, ...moments] = process.argv.slice(2);
const fps = Number(fpsText);
const viewport = {width: 800, height: 500};
const listenSeconds = 14; // the music starts at 3 s; order 1 ("present") is heard from about 10.7 s
const minimumPsnr = 30;
const rowsPerOrder = 64;
const secondsPerRow = 6 * 2.5 / 125; // 6 ticks of 2.5 / BPM seconds
const failures = [];

function fail(text)
{
    failures.push(text);
    console.log('FAIL: ' + text);
}

// python3's static server on a free port of 127.0.0.1; resolves with its address.
function serve(directory)
{
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', directory],
                         {stdio: ['ignore', 'pipe', 'ignore']});
    return new Promise((resolve, reject) => {
        server.on('exit', code => reject(new Error('the web server ended with ' + code)));
        server.stdout.on('data', data => {
            const port = /port (\d+)/.exec(String(data));
            if (port)
                resolve({server, url: `http://127.0.0.1:${port[1]}/`});
        });
    });
}

// The scenes as show/scene_table.cpp lists them: name, order, row.
function sceneTable()
{
    const text = readFileSync(sceneTableSource, 'utf8');
    return [...text.matchAll(/\{"([a-z-]+)", (\d+), (\d+),/g)].map(m => ({name: m[1], order: +m[2], row: +m[3]}));
}

function sceneAt(scenes, order, row)
{
    let index = -1;
    scenes.forEach((scene, i) => {
        if (order > scene.order || (order === scene.order && row >= scene.row))
            index = i;
    });
    return index;
}

async function openPage(browser, url, errors)
{
    const page = await browser.newPage({viewport});
    const lines = [];
    page.on('console', message => {
        if (message.type() === 'error')
            errors.push(message.text());
        lines.push({text: message.text(), at: Date.now()});
    });
    page.on('pageerror', error => errors.push(String(error)));
    await page.goto(url);
    return {page, lines};
}

async function checkLivePlay(browser, url, errors)
{
    const {page, lines} = await openPage(browser, url, errors);
    await page.click('#no:not([disabled])');
    await page.waitForTimeout(listenSeconds * 1000);
    // The frame rate: animation frames, which the show draws one each, over two seconds.
    const frameRate = await page.evaluate(() => new Promise(resolve => {
        let frames = 0;
        const start = performance.now();
        function count(now) {
            frames += 1;
            if (now - start < 2000)
                requestAnimationFrame(count);
            else
                resolve(frames * 1000 / (now - start));
        }
        requestAnimationFrame(count);
    }));
    await page.close();
    console.log(`frame rate in headless Chromium at ${viewport.width}x${viewport.height}: ${frameRate.toFixed(1)} fps`);

    const positions = lines.map(line => ({...line, match: /^music order (\d+) row (\d+) ms (-?\d+) scene (\S+)$/.exec(line.text)}))
                          .filter(line => line.match)
                          .map(line => ({at: line.at, order: +line.match[1], row: +line.match[2], ms: +line.match[3],
                                         scene: line.match[4]}));
    for (const line of lines)
        if (!/^music order/.test(line.text))
            console.log('console: ' + line.text);
    positions.forEach(p => console.log(`music order ${p.order} row ${p.row} ms ${p.ms} scene ${p.scene}`));
    if (positions.length < listenSeconds - 3)
        return fail(`${positions.length} position lines in ${listenSeconds} s, one a second expected`);

    const playing = positions.filter(p => p.ms > 0);
    if (playing.length < 5)
        return fail('the music did not advance');
    // The rate from the rows heard (the song's first orders: 64 rows of 6 ticks at 125 BPM,
    // 0.12 s a row). The ms field is the song clock the show displays, which runs about 5%
    // slow by design (each tick adds its 20 ms truncated to 19), so it is only printed.
    const first = playing[0], last = playing[playing.length - 1];
    const songSeconds = p => (p.order * rowsPerOrder + p.row) * secondsPerRow;
    const rate = (songSeconds(last) - songSeconds(first)) * 1000 / (last.at - first.at);
    const clockRate = (last.ms - first.ms) / (last.at - first.at);
    console.log(`music position advances at ${rate.toFixed(3)} x real time (the song clock at ${clockRate.toFixed(3)})`);
    if (Math.abs(rate - 1) > 0.05)
        fail(`the music advances at ${rate.toFixed(3)} x real time, not within 5% of 1`);

    // The show switches in the frame that sees the row, so a line may still name the scene before.
    const scenes = sceneTable();
    for (const p of playing) {
        const expected = sceneAt(scenes, p.order, p.row);
        const shown = scenes.findIndex(scene => scene.name === p.scene);
        if (shown !== expected && shown !== expected - 1)
            fail(`order ${p.order} row ${p.row}: scene ${p.scene}, the table says ${scenes[expected]?.name}`);
    }
    const seen = [...new Set(playing.map(p => p.scene))];
    console.log('scenes seen: ' + seen.join(', '));
    if (seen.length < 2)
        fail('the scene did not change as the song went on');
}

async function checkStill(browser, url, seconds, errors)
{
    const frame = Math.round(seconds * fps);
    const {page, lines} = await openPage(browser, `${url}?seconds=${seconds}&fps=${fps}`, errors);
    await page.waitForFunction(() => true);
    for (let wait = 0; wait < 600 && !lines.some(line => line.text.startsWith('still:')); ++wait)
        await page.waitForTimeout(100);
    const still = lines.find(line => line.text.startsWith('still:'));
    if (!still) {
        await page.close();
        return fail(`no still picture at ${seconds} s`);
    }
    const shot = path.join(outDir, `still_${String(frame).padStart(6, '0')}.png`);
    await page.locator('#canvas').screenshot({path: shot});
    await page.close();
    const capture = path.join(captureDir, `frame_${String(frame).padStart(6, '0')}.png`);
    const compared = execFileSync(captureCompare, [capture, shot], {encoding: 'utf8'});
    const psnr = /psnr (\S+) dB/.exec(compared);
    const value = psnr ? (psnr[1] === 'inf' ? Infinity : Number(psnr[1])) : NaN;
    console.log(`${still.text.slice(7)}: PSNR ${value.toFixed(2)} dB against the capture (${compared.trim()})`);
    if (!(value >= minimumPsnr))
        fail(`the still at ${seconds} s is ${value} dB from the capture, below ${minimumPsnr} dB`);
}

// An address asking for no frame at all, or for a show run of days: refused on the console.
async function checkBadStill(browser, url, query, errors)
{
    const {page, lines} = await openPage(browser, `${url}?${query}`, errors);
    for (let wait = 0; wait < 100 && !lines.some(line => line.text.startsWith('still')); ++wait)
        await page.waitForTimeout(100);
    await page.close();
    if (!lines.some(line => line.text.startsWith('still refused:')))
        fail(`?${query} was not refused`);
}

mkdirSync(outDir, {recursive: true});
const {server, url} = await serve(webDir);
const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
try {
    const errors = [];
    await checkLivePlay(browser, url, errors);
    for (const seconds of moments)
        await checkStill(browser, url, Number(seconds), errors);
    for (const query of ['seconds=1e12', 'seconds=abc', 'seconds=5&fps=0'])
        await checkBadStill(browser, url, query, errors);
    for (const error of errors)
        fail('console error: ' + error);
} finally {
    await browser.close();
    server.kill();
}
console.log(failures.length ? `web test: ${failures.length} failures` : 'web test: passed');
process.exit(failures.length ? 1 : 0);
