// Plays the browser page in headless Chromium: level 1 of the training pack
// from its recorded moves, as key events, against what quarzel-sim gives for
// the same keys; the tape downloaded and replayed by quarzel-sim; the
// storage after a reload; a pack of one's own from a file; a level link.
// usage: node page_test.mjs PAGE_FOLDER QUARZEL_SIM ASSETS_FOLDER SOLUTIONS_FOLDER CHROMIUM
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [pageFolder, sim, assets, solutions] = process.argv.slice(2, 6).map((arg) => path.resolve(arg));
const chromium = process.argv[6];
const work = fs.mkdtempSync(path.join(os.tmpdir(), "quarzel-web-test-"));
const failures = [];
const check = (ok, what) => {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- The page, served from its folder as any static host would ----------
const pageBytes = fs.readdirSync(pageFolder).reduce((sum, name) => sum + fs.statSync(path.join(pageFolder, name)).size, 0);
check(pageBytes < 6 * 1024 * 1024, `the page and its files hold ${(pageBytes / 1048576).toFixed(2)} MB, under 6 MB`);

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css" };
const server = http.createServer((request, response) => {
  const file = path.join(pageFolder, decodeURIComponent(new URL(request.url, "http://x").pathname));
  if (!file.startsWith(path.resolve(pageFolder)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const site = `http://127.0.0.1:${server.address().port}/index.html`;

// ---- The moves, one tap each, far enough apart for a keyboard poll each --
const kTapSeconds = 0.25;
const kFirstTap = 1.0;
const movesLine = fs.readFileSync(path.join(solutions, "Training", "01.keys"), "utf8").split("\n")[0];
const moves = [];
for (const [, letter, count] of movesLine.replace("# moves:", "").matchAll(/([LRUD.])(\d*)/g)) {
  for (let i = 0; i < (count ? +count : 1); ++i) moves.push(letter);
}
const keyOf = { L: "Left", R: "Right", U: "Up", D: "Down" };
const script = moves
  .map((move, i) => (move === "." ? "" : `${(kFirstTap + i * kTapSeconds).toFixed(3)} tap ${keyOf[move]}\n`))
  .join("");
const endSeconds = kFirstTap + moves.length * kTapSeconds + 2;

function runnerState(keys, seconds) {
  const out = execFileSync(sim, ["--keys", "-", "--seconds", String(seconds), "Training.quarzel"], {
    cwd: assets,
    input: keys,
    encoding: "utf8",
  });
  const block = out.slice(out.lastIndexOf("at end"));
  const value = (name) => +new RegExp(`^${name} (-?\\d+)`, "m").exec(block)[1];
  return { level: value("level"), crystals: value("crystals"), score: value("score"), lives: value("lives") };
}
const expected = runnerState(script, endSeconds);
// Standing on in the next level changes nothing the status line shows.
check(
  JSON.stringify(runnerState(script, endSeconds + 3)) === JSON.stringify(expected) && expected.level === 2,
  `the runner completes level 1 on the taps: ${JSON.stringify(expected)}`
);

// The status line's numbers: level, crystals still needed, score, lives.
function parseStatus(line) {
  const numbers = /^\S+\s*(-?\d+)\s+(-?\d+)\s+\$(-?\d+)\s+(-?\d+)/.exec(line);
  return numbers && { level: +numbers[1], crystals: +numbers[2], score: +numbers[3], lives: +numbers[4] };
}

// ---- The browser: Debian's Chromium, never a downloaded one -------------
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: path.join(work, "profile"),
  args: [
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--autoplay-policy=no-user-gesture-required",
    ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
  ],
});
const page = await browser.newPage();
// The page's canvases, its playfield among them, as it makes them.
await page.evaluateOnNewDocument(() => {
  const createElement = document.createElement.bind(document);
  window.testCanvases = [];
  document.createElement = (name, ...rest) => {
    const element = createElement(name, ...rest);
    if (name === "canvas") window.testCanvases.push(element);
    return element;
  };
});
page.on("pageerror", (error) => check(false, "the page throws no error: " + error.message));
await page.setViewport({ width: 800, height: 700 });
const downloads = path.join(work, "downloads");
fs.mkdirSync(downloads);
const cdp = await page.createCDPSession();
await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });

const status = () => page.evaluate(() => QuarzelPage.statusLine());
const caption = () => page.$eval("#caption", (element) => element.textContent);
async function until(condition, what, seconds = 10) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(50)) {
    if (await condition()) {
      check(true, what);
      return true;
    }
  }
  check(false, what);
  return false;
}
// What the page keeps reaches IndexedDB before the page goes.
async function settle() {
  await page.evaluate(() => QuarzelPage.store());
  await sleep(500);
}
async function open(address) {
  await page.goto(address);
  await until(async () => (await status()) !== "", "the page shows its status line: " + address.replace(site, ""));
}

try {
  // The training pack from the pack chooser.
  await open(site + "?lang=ru");
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyL");
  await page.keyboard.up("Control");
  await page.waitForSelector("#box[open] .box-list");
  await page.$eval("#box .box-list", (list) => {
    list.selectedIndex = [...list.options].findIndex((option) => option.text === "Training.quarzel");
  });
  await page.click("#box .box-ok");
  await until(async () => (await caption()).startsWith("Quarzel - Копаем и собираем"), "the chooser opens the training pack");

  // Level 1 on the same taps the runner had.
  const start = Date.now();
  for (let i = 0; i < moves.length; ++i) {
    await sleep(Math.max(0, start + i * kTapSeconds * 1000 - Date.now()));
    if (moves[i] === ".") continue;
    await page.keyboard.down("Arrow" + keyOf[moves[i]]);
    await page.keyboard.up("Arrow" + keyOf[moves[i]]);
  }
  await until(async () => parseStatus(await status())?.level === 2, "the page completes level 1", 5);
  await sleep(500);
  const shown = parseStatus(await status());
  check(JSON.stringify(shown) === JSON.stringify(expected), `the status line ${JSON.stringify(shown)} is the runner's`);

  // Out of sight the game's clock stands still; the tape still replays.
  const other = await browser.newPage();
  await other.bringToFront();
  check(await page.evaluate(() => document.hidden), "a page behind another tab is hidden");
  await sleep(1000);
  await page.bringToFront();
  await other.close();
  await page.keyboard.press("ArrowDown");
  await sleep(300);

  // The tape, downloaded, replays in the runner.
  await page.click("#tape");
  let tape = null;
  await until(() => (tape = fs.readdirSync(downloads).find((name) => name.endsWith(".qztape"))), "a tape is downloaded");
  if (tape) {
    const replay = spawnSync(sim, ["--replay", path.join(downloads, tape)], { cwd: assets, encoding: "utf8" });
    check(replay.status === 0, `quarzel-sim --replay verifies the tape (exit ${replay.status}) ${replay.stderr}`);
  }

  // After a reload: the pack played last, and the tapes of the games.
  await settle();
  await open(site + "?lang=ru");
  check((await caption()).startsWith("Quarzel - Копаем и собираем"), "a reload opens the pack played last");
  const tapes = await page.evaluate(() => FS.readdir("/persist/tapes").filter((name) => name.endsWith(".qztape")));
  check(tapes.length > 0, `the tapes survive a reload: ${tapes.join(", ")}`);

  // A pack of one's own, from the file chooser.
  const level = [";name=Own level", "3", "#######", "#*.7.e#", "#..7..#", "#######", ""].join("\r\n") + "\r\n";
  const ownPack = path.join(work, "Mine.quarzel");
  fs.writeFileSync(ownPack, level);
  await (await page.$("#pack-file")).uploadFile(ownPack);
  await until(async () => (await caption()) === "Quarzel - Own level", "a pack of one's own opens from a file");
  await settle();

  // A level wider than the view, walked along: each cell goes to the screen
  // as it is drawn and the whole view as it moves, so the screen shows the
  // playfield where the view is, dug dirt and the crystals below, animated, included.
  // (Its own query: a new fragment alone would not load the page again.)
  const wideRow = (cells) => "#" + cells.padEnd(48, ".") + "#";
  const wide = [";name=Wide level", "9", "#".repeat(50), wideRow("*"), wideRow("e" + "..7".repeat(15)), "#".repeat(50), ""];
  const wideText = Buffer.from(wide.join("\n"), "utf8");
  const wideLength = Buffer.alloc(4);
  wideLength.writeUInt32BE(wideText.length);
  await open(site + "?lang=en&wide#level=" + Buffer.concat([wideLength, zlib.deflateSync(wideText)]).toString("base64url"));
  await page.keyboard.down("ArrowRight");
  await sleep(3000);
  await page.keyboard.up("ArrowRight");
  await sleep(1000);
  const shownPart = await page.evaluate(() => {
    const playfield = window.testCanvases.filter((canvas) => canvas.width >= 24 * 50).at(-1);
    const screen = document.querySelector("#screen");
    if (!playfield) return null;
    const screenPixels = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
    const fieldPixels = playfield.getContext("2d").getImageData(0, 0, playfield.width, playfield.height).data;
    // Whether the screen shows the playfield moved by (left, top), at every `step`-th pixel.
    const shows = (left, top, step) => {
      for (let y = Math.max(0, top); y < Math.min(screen.height, top + playfield.height); y += step) {
        for (let x = Math.max(0, left); x < Math.min(screen.width, left + playfield.width); x += step) {
          const s = (y * screen.width + x) * 4;
          const f = ((y - top) * playfield.width + x - left) * 4;
          if (screenPixels[s] !== fieldPixels[f] || screenPixels[s + 1] !== fieldPixels[f + 1] ||
              screenPixels[s + 2] !== fieldPixels[f + 2]) return false;
        }
      }
      return true;
    };
    const lowest = screen.height - playfield.height;
    for (let top = Math.max(0, lowest); top >= Math.min(0, lowest); --top) {
      for (let left = screen.width - 24; left > -playfield.width + 24; --left) {
        if (shows(left, top, 7) && shows(left, top, 1)) return { left, top };
      }
    }
    return null;
  });
  check(shownPart !== null && shownPart.left < 0,
        `the screen shows the playfield where the view moved to: ${JSON.stringify(shownPart)}`);

  // A level as a link: it plays at once, and as the pack's last level it
  // ends the pack, whose name box is asked in the middle of a pass.
  const linked = [";name=Linked level", "2", "######", "#*77e#", "######", ""].join("\n");
  const text = Buffer.from(linked, "utf8");
  const length = Buffer.alloc(4);
  length.writeUInt32BE(text.length);
  const link = site + "?lang=en#level=" + Buffer.concat([length, zlib.deflateSync(text)]).toString("base64url");
  await open(link);
  check((await caption()) === "Quarzel - Linked level", "a level link plays its level");
  check(parseStatus(await status())?.crystals === 2, "the linked level needs its own crystals");
  for (const pause of [0, 400, 800]) {
    await sleep(pause);
    await page.keyboard.press("ArrowRight");
  }
  const dialogTitle = () => page.$eval("#box", (box) => (box.open ? box.querySelector(".box-title").textContent : ""));
  await until(async () => (await dialogTitle()) === "All done!", "the pack's end is told, in English");
  await page.click("#box .box-ok");
  await until(async () => (await dialogTitle()) === "Congratulations!", "the name box asks for a name");
  await page.keyboard.type("Tester");
  await page.keyboard.press("Enter");
  const tableNames = () => page.$$eval("#box[open] .box-table tr td:first-child", (cells) => cells.map((c) => c.textContent));
  await until(async () => (await tableNames()).includes("Tester"), "the hiscore table shows the name entered");
  await page.click("#box .box-ok");

  // The table is in the storage after a reload.
  await settle();
  await open(link);
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyH");
  await page.keyboard.up("Control");
  await until(async () => (await tableNames()).includes("Tester"), "the hiscore table survives a reload");

  // Without the link the page opens the pack chosen last, the player's own, from the storage.
  await page.click("#box .box-ok");
  await settle();
  await open(site + "?lang=ru");
  const kept = await caption();
  check(kept === "Quarzel - Own level", `the pack of one's own is kept, and a linked level is not: ${kept}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}

if (failures.length > 0) {
  console.log(`web page test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("web page test: all checks passed");
