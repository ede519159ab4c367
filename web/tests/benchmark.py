#!/usr/bin/env python3
"""Measures the web edition in a headless chromium (figures in BENCHMARKS.md;
not a test): the page's transfer size gzipped, page load to the first frame,
a key event to the changed canvas pixel (and whether within the same
animation frame), and the time the page's main thread, the page's own code
and the whole browser spend at rest on the main bar.

Usage: benchmark.py PAGE_DIR [--json FILE]

The figures are printed; with --json they are also written to FILE, where
`make bench` reads them to set them beside the window's.
"""

import argparse
import gzip
import json
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from cdp import Browser, CdpError, StaticServer  # noqa: E402

LOADS = 5
KEYS = ['ArrowRight', 'ArrowLeft', 'ArrowRight', 'ArrowLeft']
REST_S = 10

# Every drawImage onto the screen's canvas is stamped (the page shows a
# frame by drawing its picture there), and each keydown stamps the event and
# asks for the next animation frame: a draw stamped before that frame's
# callback was shown in the frame the key came in.
INSTRUMENT = '''(() => {
window.draws = [];
const draw = CanvasRenderingContext2D.prototype.drawImage;
CanvasRenderingContext2D.prototype.drawImage = function (...args) {
  if (this.canvas.id === 'screen') window.draws.push(performance.now());
  return draw.apply(this, args);
};
window.addEventListener('keydown', (event) => {
  window.keyAt = event.timeStamp;
  window.frameAt = null;
  requestAnimationFrame(() => { window.frameAt = performance.now(); });
}, true);
})();
'''


def transfer_size(page_dir):
    """The page's files, each gzip -9, in bytes."""
    return sum(len(gzip.compress(file.read_bytes(), 9))
               for file in sorted(Path(page_dir).iterdir()) if file.is_file())


def load_and_keys(browser, address):
    """One load of the page: the first frame's moment from the navigation's
    start (ms), then each key's delay to its draw and whether that draw came
    before the key's next animation frame."""
    page = browser.new_page()
    try:
        page.add_init_script(INSTRUMENT)
        page.goto(address)
        page.wait_for('window.draws.length > 0')
        load_ms = page.evaluate('window.draws[0]')
        time.sleep(0.3)
        keys = []
        for key in KEYS:
            drawn = page.evaluate('window.draws.length')
            page.press(key)
            page.wait_for(f'window.draws.length > {drawn} && window.frameAt !== null')
            keys.append(page.evaluate(f'''({{delay: window.draws[{drawn}] - window.keyAt,
                                            sameFrame: window.draws[{drawn}] < window.frameAt}})'''))
        return load_ms, keys
    finally:
        page.close()


def browser_cpu_s(browser):
    """The CPU time every process of the browser has used, in seconds."""
    processes = browser.send('SystemInfo.getProcessInfo')['processInfo']
    return sum(process['cpuTime'] for process in processes)


def at_rest(browser, address):
    """The page's main-thread task time, that of reading it alone, and the
    whole browser's CPU time (ms) over REST_S seconds on the main bar, from
    a second after loading."""
    page = browser.new_page()
    try:
        page.goto(address)
        time.sleep(1)
        page.send('Performance.enable')

        def task_duration_s():
            metrics = page.send('Performance.getMetrics')['metrics']
            return next(metric['value'] for metric in metrics if metric['name'] == 'TaskDuration')

        # What reading the metric costs the main thread itself: two reads
        # with nothing between them.
        reads_ms = (-task_duration_s() + task_duration_s()) * 1000
        busy_before, cpu_before = task_duration_s(), browser_cpu_s(browser)
        time.sleep(REST_S)
        busy_after, cpu_after = task_duration_s(), browser_cpu_s(browser)
        return (busy_after - busy_before) * 1000, reads_ms, (cpu_after - cpu_before) * 1000
    finally:
        page.close()


# The trace events in which a page's own code runs on its main thread: its
# event handlers, timers, animation-frame callbacks and scripts.
SCRIPT_EVENTS = {'EventDispatch', 'TimerFire', 'FireAnimationFrame', 'FunctionCall',
                 'EvaluateScript', 'v8.callFunction', 'v8.compile', 'v8.run'}


def script_at_rest(browser, address):
    """The time the page's own code runs (ms) over REST_S seconds on the main
    bar, from a trace of the renderer's main thread: what is left of the
    main thread's busy time is the browser's own housekeeping."""
    page = browser.new_page()
    try:
        page.goto(address)
        time.sleep(1)
        events = []
        browser.session.on('Tracing.dataCollected', lambda params: events.extend(params['value']))
        since = browser.session.mark()
        browser.send('Tracing.start', {'categories': 'devtools.timeline,v8',
                                       'transferMode': 'ReportEvents'})
        time.sleep(REST_S)
        browser.send('Tracing.end')
        browser.session.wait_event('Tracing.tracingComplete', since=since, timeout=60)
    finally:
        page.close()
    main_threads = {(event['pid'], event['tid']) for event in events
                    if event.get('name') == 'thread_name'
                    and event.get('args', {}).get('name') == 'CrRendererMain'}
    spans = sorted((event['ts'], event['ts'] + event['dur']) for event in events
                   if event.get('ph') == 'X' and event.get('name') in SCRIPT_EVENTS
                   and (event['pid'], event['tid']) in main_threads)
    # Nested events (a call inside a handler) are counted once.
    total, end = 0, None
    for start, stop in spans:
        if end is None or start > end:
            total += stop - start
            end = stop
        elif stop > end:
            total += stop - end
            end = stop
    return total / 1000, len(spans)


def measure(page_dir):
    figures = {'transfer_bytes': transfer_size(page_dir)}
    with StaticServer({'/': page_dir}) as server, Browser.launch() as browser:
        figures['chromium'] = browser.send('Browser.getVersion')['product']
        address = server.origin + '/?scale=1'
        loads, keys = [], []
        for _ in range(LOADS):
            load_ms, page_keys = load_and_keys(browser, address)
            loads.append(load_ms)
            keys += page_keys
        figures['load_ms'] = statistics.median_high(loads)
        figures['loads'] = len(loads)
        figures['key_ms'] = statistics.median_high(key['delay'] for key in keys)
        figures['keys'] = len(keys)
        figures['keys_same_frame'] = sum(1 for key in keys if key['sameFrame'])
        figures['busy_ms'], figures['reads_ms'], figures['browser_cpu_ms'] = at_rest(browser, address)
        figures['script_ms'], figures['script_events'] = script_at_rest(browser, address)
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('page_dir', type=Path)
    parser.add_argument('--json', type=Path, help='also write the figures to this file')
    arguments = parser.parse_args()
    if not (arguments.page_dir / 'index.html').is_file():
        sys.exit(f'{arguments.page_dir}: no index.html (make web builds the page)')
    try:
        figures = measure(arguments.page_dir)
    except CdpError as error:
        sys.exit(f'the browser failed: {error}')
    print(f"{figures['chromium']}")
    print(f"transfer size, gzipped: {figures['transfer_bytes'] / 1024:.0f} KiB")
    print(f"page load to first frame: median {figures['load_ms']:.0f} ms of {figures['loads']}")
    print(f"key event to changed pixel: median {figures['key_ms']:.1f} ms, "
          f"{figures['keys_same_frame']} of {figures['keys']} within the same animation frame")
    print(f"main thread busy at rest: {figures['busy_ms']:.1f} ms in {REST_S} s "
          f"(reading the metric alone: {figures['reads_ms']:.1f} ms; "
          f"the whole browser: {figures['browser_cpu_ms']:.0f} ms of CPU)")
    print(f"the page's own code at rest: {figures['script_ms']:.1f} ms in {REST_S} s "
          f"({figures['script_events']} events of its handlers, timers, frames or scripts)")
    if arguments.json:
        arguments.json.write_text(json.dumps(figures, indent=1) + '\n')


if __name__ == '__main__':
    main()
