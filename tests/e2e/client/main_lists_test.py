"""The acceleration panel's lists end to end: regions filter the node list by name, every row shows the
node's load from the service and its measured latency (a time-out for a node nobody answers), and the
tunnel-mode options follow the selected node."""
import json
import os
import socket
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavo_e2e import MAIN, DialogTool, Scenario, saved_password, wait_for  # noqa: E402

PROBE_PORT = 1723  # the port the client's latency probe connects to
SILENT_NODE = "日本东京-01"


def private_loopback_address(last):
    """A loopback address of this test run's own, so that the fixed probe port collides with nobody."""
    pid = os.getpid()
    return "127.%d.%d.%d" % (100 + pid % 100, (pid // 100) % 250 + 1, last)


class Row:
    def __init__(self, name):
        self.name, self.latency, self.load = name, None, None


def node_rows(client):
    """The rows of "serverlist" as the window shows them, in order."""
    rows = []
    for control in client.control_list(MAIN):
        if control.name == "LBL_NAME":
            rows.append(Row(control.text))
        elif control.name == "LBL_YS" and rows:
            rows[-1].latency = control.text
        elif control.name == "LBL_FZ" and rows:
            rows[-1].load = control.text
    return rows


class MainListsTest(unittest.TestCase):
    def setUp(self):
        self.scenario = Scenario()
        self.service = self.scenario.service
        self.answering = private_loopback_address(1)
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind((self.answering, PROBE_PORT))
        # The kernel completes the handshakes; nobody accepts them. A test makes a few dozen probes, far
        # below this queue, so no probe waits for room in it.
        self.listener.listen(1024)
        silent = private_loopback_address(2)

        def point_nodes(catalogue):
            for node in catalogue["nodes"]:
                node["jiedomain"] = silent if node["jiename"] == SILENT_NODE else self.answering
        self.service.edit_catalogue(point_nodes)
        self.read_catalogue()
        self.tool = DialogTool()

    def read_catalogue(self):
        self.catalogue = {node["jiename"]: node for node in json.loads(self.service.admin("export"))["nodes"]}

    def names_in_list_order(self):
        return sorted(self.catalogue, key=lambda name: self.catalogue[name]["jieid"])

    def tearDown(self):
        self.scenario.close()
        self.listener.close()

    def start_logged_in(self):
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"), login_remepwd="1",
                               login_autologin="1")
        client = self.scenario.start_client()
        client.wait_window(MAIN)
        return client

    def wait_rows_probed(self, client, names):
        def probed():
            rows = node_rows(client)
            done = [r.name for r in rows] == names and all(r.latency != "--" and r.load != "--" for r in rows)
            return rows if done else None
        return wait_for(probed, 40, interval=0.3, what="the rows %s with loads and latencies" % names)

    def click_region(self, client, region):
        options = [c for c in client.control_list(MAIN) if c.name == "diqubtn" and c.text == region]
        self.assertEqual(len(options), 1, "one region option reads " + region)
        left, top, right, bottom = options[0].rect
        self.tool.click_at(client.handle(MAIN), (left + right) // 2, (top + bottom) // 2)

    def test_regions_filter_the_rows_and_every_row_shows_its_load_and_latency(self):
        self.service.admin("load", "--jieid", str(self.catalogue["香港-高速01"]["jieid"]), "--fuzai", "77")
        self.read_catalogue()
        client = self.start_logged_in()
        regions = [c.text for c in client.control_list(MAIN) if c.name == "diqubtn"]
        self.assertEqual(regions, ["全部", "华东", "华南", "华北", "香港", "台湾", "日本", "美国"])

        all_names = self.names_in_list_order()
        rows = self.wait_rows_probed(client, all_names)
        for row in rows:
            with self.subTest(node=row.name):
                self.assertEqual(row.load, "%d%%" % self.catalogue[row.name]["fuzai"])
                if row.name == SILENT_NODE:
                    self.assertEqual(row.latency, "超时")
                else:
                    self.assertRegex(row.latency, r"^[1-9]\d*ms$")
                    self.assertLessEqual(int(row.latency[:-2]), 500)
        self.assertEqual(rows[all_names.index("香港-高速01")].load, "77%")
        client.screenshot(MAIN, "client_lists_all_regions")

        for region, expected in (("日本", [SILENT_NODE]), ("香港", ["香港-高速01", "香港-高速02"]),
                                 ("全部", all_names)):
            with self.subTest(region=region):
                self.click_region(client, region)
                rows = self.wait_rows_probed(client, expected)
                self.assertEqual([r.load for r in rows], ["%d%%" % self.catalogue[n]["fuzai"] for n in expected])
                if region == "日本":
                    self.assertEqual(rows[0].latency, "超时")
                    client.screenshot(MAIN, "client_lists_region_japan")

    def test_mode_options_follow_the_selected_node(self):
        client = self.start_logged_in()
        names = self.names_in_list_order()
        self.wait_rows_probed(client, names)
        # Without IKEv2 on offer the fourth option is off whatever the system can do.
        cases = [
            ("华东电信-01", {"mode0": True, "mode1": True, "mode2": True, "mode3": False, "mode4": False, "mode5": False}),
            ("华南联通-01", {"mode0": True, "mode1": False, "mode2": False, "mode3": True, "mode4": False, "mode5": False}),
            ("华北移动-01", {"mode0": True, "mode1": False, "mode2": False, "mode3": False, "mode4": False, "mode5": True}),
            ("华北移动-02", {"mode0": True, "mode1": True, "mode2": False, "mode3": True, "mode4": False, "mode5": True}),
        ]
        for node, expected in cases:
            with self.subTest(node=node):
                client.select(MAIN, "serverlist", names.index(node))
                wait_for(lambda: {m: client.control(MAIN, m).enabled for m in expected} == expected, 10,
                         what="the mode options of " + node)
        client.screenshot(MAIN, "client_lists_modes_of_a_shadowsocks_node")

        # A selected option the next node does not offer gives way to the node's default (mode0).
        client.select(MAIN, "serverlist", names.index("华北移动-01"))
        client.click(MAIN, "mode5")
        wait_for(lambda: client.control(MAIN, "mode5").selected, 10, what="mode5 selected")
        client.select(MAIN, "serverlist", names.index("华东电信-01"))
        wait_for(lambda: client.control(MAIN, "mode0").selected and not client.control(MAIN, "mode5").selected, 10,
                 what="mode0 to take over from mode5")


if __name__ == "__main__":
    unittest.main(verbosity=2)
