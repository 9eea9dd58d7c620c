"""Times kavo.exe under Wine against the reference service with a catalogue of 1,000 nodes: from the
start of the process to the login window shown, and from the login click to the main window shown with
every node listed (rows present in "serverlist"; this includes the node catalogue download and the lists'
first fill). Prints the median of a few runs.

Run from the source tree after building (same environment as the end-to-end tests):
  KAVO_WIN_BIN=build/win64/bin KAVO_SKIN_ARCHIVE=build/win64/bin/skin.dll \
  KAVO_HOST_SERVER=build/host-asan/bin/kavo-server KAVO_WINE_RUN=scripts/wine-run.sh \
  python3 tests/bench/client/client_start_timing.py [runs]"""
import json
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "client"))
from kavo_e2e import LOGIN, MAIN, Scenario, saved_password, wait_for  # noqa: E402

NODES = 1000


def big_catalogue():
    regions = ["全部", "香港", "日本", "美国", "新加坡"]
    nodes = [{"jieid": 1000 + i, "jiename": "%s-高速%04d" % (regions[1 + i % 4], i), "jieip": "127.0.0.1",
              "jiedomain": "127.0.0.1", "routes": "1,2", "modedef": 3, "type": 3, "tcpport": 1194,
              "socketport": 8388, "guoqi": 1 + i % 4, "fuzai": i % 100} for i in range(NODES)]
    return {"regions": regions, "nodes": nodes,
            "routesets": [{"id": 1, "name": "智能路由", "gateway": 0}, {"id": 2, "name": "网页加速(PAC)", "gateway": 0}],
            "routes": [{"routeip": "8.8.8.0", "mask": "255.255.255.0", "quid": 1}]}


def one_run():
    scenario = Scenario()
    try:
        path = os.path.join(scenario.root, "catalogue.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(big_catalogue(), f, ensure_ascii=False)
        scenario.service.admin("import", "--in", path)
        # close_min=0: the close button ends the program rather than hiding it in the tray.
        scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"), close_min="0")
        client = scenario.start_client()
        client.wait_window(LOGIN, timeout=60)
        to_login = time.monotonic() - client.started
        client.wait_text(LOGIN, "tips", scenario.service.api("softinfo", "")["msg"])
        clicked = time.monotonic()
        client.click(LOGIN, "login_btn")
        client.wait_window(MAIN, timeout=60)
        wait_for(lambda: len(client.rows(MAIN, "serverlist")) == NODES, 60, interval=0.02,
                 what="every node listed")
        to_main = time.monotonic() - clicked
        client.click(MAIN, "closebtn")
        client.wait_exit()
        return to_login, to_main
    finally:
        scenario.close()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    results = []
    for _ in range(runs):
        results.append(one_run())
        print("run %d: %.0f ms, %.0f ms" % (len(results), 1000 * results[-1][0], 1000 * results[-1][1]), flush=True)
    print("start to login window shown:      median %.0f ms (%s)" % (
        1000 * statistics.median(r[0] for r in results), ", ".join("%.0f" % (1000 * r[0]) for r in results)))
    print("login click to main window with every node listed: median %.0f ms (%s), %d nodes" % (
        1000 * statistics.median(r[1] for r in results), ", ".join("%.0f" % (1000 * r[1]) for r in results), NODES))


if __name__ == "__main__":
    main()
