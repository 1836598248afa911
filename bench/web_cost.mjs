// The browser page's first frame and the CPU an idle page costs, in view and
// behind another tab (docs/performance.md, "The browser page").
// usage: node bench/web_cost.mjs URL|PROBE [SECONDS] [OPTION...]   (puppeteer-core from tests/web: cd tests/web && npm ci)
//   URL: the page served, e.g. http://127.0.0.1:8765/index.html?lang=ru
//   PROBE, an empty page instead of the game's, measured in view only:
//     square          a 24 x 24 canvas filled ten times a second
//     square-desync   the same canvas, desynchronized
//     timer           a timer ten times a second that draws nothing
//   --gpu=software     (the default) Chromium's --disable-gpu: the display compositor works in software
//   --gpu=swiftshader  compositing and canvases through the GPU process, on SwiftShader's GL on the CPU
//   --leave-out-drawing  the game's page with its drawing replaced by nothing
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(path.resolve(path.dirname(new URL(import.meta.url).pathname), "../tests/web/x.js"));
const puppeteer = require("puppeteer-core");
const options = process.argv.slice(2).filter((arg) => arg.startsWith("--"));
const [url, seconds = "20"] = process.argv.slice(2).filter((arg) => !arg.startsWith("--"));
const gpu = options.find((option) => option.startsWith("--gpu="))?.slice(6) ?? "software";
const leaveOutDrawing = options.includes("--leave-out-drawing");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const gpuFlags = {
  software: ["--disable-gpu"],
  swiftshader: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
};
if (!(gpu in gpuFlags)) throw new Error(`--gpu=${gpu}: software or swiftshader`);

function probePage(kind) {
  const draws = kind !== "timer";
  const attributes = kind === "square-desync" ? "{ desynchronized: true }" : "{}";
  return `<!doctype html><body style="margin: 0; background: #000">
<canvas width="24" height="24"></canvas>
<script>
  const context = document.querySelector("canvas").getContext("2d", ${attributes});
  let on = false;
  setInterval(() => {
    on = !on;
    if (${draws}) {
      context.fillStyle = on ? "#f00" : "#00f";
      context.fillRect(0, 0, 24, 24);
    }
  }, 100);
</script>`;
}
const probes = ["square", "square-desync", "timer"];

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quarzel-web-cost-"));
process.on("exit", () => fs.rmSync(profile, { recursive: true, force: true }));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
  headless: true,  // Chromium's own headless mode, --headless=new
  userDataDir: profile,
  args: [
    ...gpuFlags[gpu],
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
  ],
});

// Clock ticks of user and system time of each of this browser's processes, by kind.
function ticksByKind() {
  const lines = execFileSync("pgrep", ["-a", "-f", "--", `--user-data-dir=${profile}`], { encoding: "utf8" });
  const ticks = {};
  for (const line of lines.trim().split("\n")) {
    const [pid, ...command] = line.split(" ");
    const kind = /--type=(\S+)/.exec(command.join(" "))?.[1] ?? "browser";
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
    } catch {
      continue;  // pgrep itself, gone already
    }
    ticks[kind] = (ticks[kind] || 0) + Number(stat[11]) + Number(stat[12]);
  }
  return ticks;
}

// Counts the game's sleeps, each ended by one wake-up, while the page is measured.
function countWakeUps() {
  window.quarzelWakeUps = 0;
  const wait = QuarzelPage.wait;
  QuarzelPage.wait = (ms) => {
    ++window.quarzelWakeUps;
    return wait(ms);
  };
}

async function measure(what, page) {
  await sleep(2000);
  const game = !probes.includes(url);
  if (game) await page.evaluate(countWakeUps);
  const before = ticksByKind();
  const start = Date.now();
  await sleep(Number(seconds) * 1000);
  const after = ticksByKind();
  const elapsed = (Date.now() - start) / 1000;
  const shares = Object.keys(after).map((kind) => {
    const share = (after[kind] - (before[kind] || 0)) / elapsed;  // 100 ticks a second are one core
    return `${kind} ${share.toFixed(2)} %`;
  });
  const wakeUps = game ? `; ${((await page.evaluate(() => quarzelWakeUps)) / elapsed).toFixed(1)} wake-ups a second` : "";
  console.log(`${what}: ${shares.join(", ")} of a core${wakeUps}`);
}

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 700 });
  console.log(`${gpu} compositing, ${await browser.version()}`);
  if (probes.includes(url)) {
    await page.setContent(probePage(url));
    await measure(`${url}, in view`, page);
  } else {
    const start = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => QuarzelPage.statusLine() !== "", { polling: 10 });
    console.log(`first status line after ${Date.now() - start} ms`);
    if (leaveOutDrawing) {
      await page.evaluate(() => {
        QuarzelPage.drawSprite = () => {};
        QuarzelPage.refresh = () => {};
      });
    }
    const drawing = leaveOutDrawing ? ", its drawing left out" : "";
    await measure(`idle page in view${drawing}`, page);
    const other = await browser.newPage();
    await other.bringToFront();
    await measure(`idle page behind another tab${drawing}`, page);
  }
} finally {
  await browser.close();
}
