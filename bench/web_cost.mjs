// The browser page's first frame and the CPU an idle page costs, in view and
// behind another tab (docs/performance.md, "The browser page").
// usage: node bench/web_cost.mjs URL [SECONDS]   (puppeteer-core from tests/web: cd tests/web && npm ci)
//   URL: the page served, e.g. http://127.0.0.1:8765/index.html?lang=ru
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(path.resolve(path.dirname(new URL(import.meta.url).pathname), "../tests/web/x.js"));
const puppeteer = require("puppeteer-core");
const [url, seconds = "20"] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quarzel-web-cost-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "chromium",
  headless: true,
  userDataDir: profile,
  args: [
    "--disable-gpu",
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

async function measure(what) {
  await sleep(2000);
  const before = ticksByKind();
  const start = Date.now();
  await sleep(Number(seconds) * 1000);
  const after = ticksByKind();
  const elapsed = (Date.now() - start) / 1000;
  const shares = Object.keys(after).map((kind) => {
    const share = (after[kind] - (before[kind] || 0)) / elapsed;  // 100 ticks a second are one core
    return `${kind} ${share.toFixed(2)} %`;
  });
  console.log(`${what}: ${shares.join(", ")} of a core`);
}

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 700 });
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => QuarzelPage.statusLine() !== "", { polling: 10 });
  console.log(`first status line after ${Date.now() - start} ms`);
  await measure("idle page in view");
  const other = await browser.newPage();
  await other.bringToFront();
  await measure("idle page behind another tab");
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
