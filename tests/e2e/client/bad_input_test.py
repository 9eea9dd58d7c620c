"""kavo.exe against bad input end to end: a catalogue of 5,000 nodes with names of 500 characters, names
with quotes and a node without route sets; a service that dies during the session; a data folder that
cannot be written. The client must show its texts, keep answering and never crash."""
import json
import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavo_e2e import (MAIN, RUN_KEY, RUN_VALUE, SETTINGS, Scenario, run_entry, save_screen,  # noqa: E402
                      saved_password, wait_for, wine)

NODES = 5000
LONG_NAME = "香港-" + "长" * 497
QUOTED_NAME = "日本-\"引号\"节点'单引号'"


def hostile_catalogue():
    regions = ["全部", "香港", "日本", "美国"]
    nodes = [{"jieid": 1, "jiename": LONG_NAME, "jieip": "127.0.0.1", "jiedomain": "127.0.0.1", "routes": "1,2",
              "modedef": 3, "type": 3, "tcpport": 1194, "socketport": 8388, "guoqi": 1, "intro": "说" * 500},
             {"jieid": 2, "jiename": QUOTED_NAME, "jieip": "127.0.0.1", "jiedomain": "127.0.0.1", "routes": "1",
              "modedef": 5, "type": 5, "socketport": 8388, "guoqi": 2},
             {"jieid": 3, "jiename": "美国-无路由", "jieip": "127.0.0.1", "jiedomain": "127.0.0.1", "routes": "",
              "modedef": 3, "type": 3, "tcpport": 1194, "guoqi": 3}]
    nodes += [{"jieid": 100 + i, "jiename": "%s-节点%04d" % (regions[1 + i % 3], i), "jieip": "127.0.0.1",
               "jiedomain": "127.0.0.1", "routes": "1,2", "modedef": 3, "type": 3, "guoqi": 1 + i % 3, "fuzai": i % 100}
              for i in range(NODES - len(nodes))]
    return {"regions": regions, "nodes": nodes,
            "routesets": [{"id": 1, "name": "智能路由", "gateway": 0}, {"id": 2, "name": "全局路由", "gateway": 1}],
            "routes": [{"routeip": "8.8.8.0", "mask": "255.255.255.0", "quid": 1}]}


class BadInputTest(unittest.TestCase):
    def setUp(self):
        self.scenario = Scenario()
        self.service = self.scenario.service
        self.folder = self.scenario.folder
        self.locked = []

    def tearDown(self):
        for path in reversed(self.locked):
            subprocess.run(["chattr", "-i", path], check=False)
        self.scenario.close()

    def log_in_automatically(self, timeout=40.0):
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"), login_remepwd="1",
                               login_autologin="1")
        client = self.scenario.start_client()
        client.wait_window(MAIN, timeout)
        return client

    @staticmethod
    def listed(client, count):
        rows = client.rows(MAIN, "serverlist")
        return rows if len(rows) == count else None

    def assert_responsive(self, client, window=MAIN):
        """The process lives, its window is shown and the channel answers from the window's thread."""
        self.assertIsNone(client.process.poll(), "kavo.exe ended")
        self.assertTrue(client.windows()[window][2])
        self.assertIn("version", client.controls(MAIN))

    def test_a_catalogue_of_5000_nodes_with_long_quoted_and_routeless_names(self):
        path = os.path.join(self.scenario.root, "catalogue.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(hostile_catalogue(), f, ensure_ascii=False)
        self.service.admin("import", "--in", path)
        client = self.log_in_automatically(timeout=180)

        rows = wait_for(lambda: self.listed(client, NODES), 120, interval=1.0, what="every node listed")
        self.assertEqual([parts.get("LBL_NAME") for _, parts in rows[:3]], [LONG_NAME, QUOTED_NAME, "美国-无路由"],
                         "names are kept whole")
        client.screenshot(MAIN, "client_bad_input_5000_nodes")

        # The modes follow the chosen node (the quoted one offers only the high-speed mode, the route-less one
        # only mode three), and a node without route sets shows the placeholder route row.
        def modes():
            controls = client.controls(MAIN)
            return controls["mode3"].enabled, controls["mode5"].enabled
        client.select(MAIN, "serverlist", 1)
        wait_for(lambda: modes() == (False, True), what="the quoted node's modes")
        self.assertEqual([text for text, _ in client.rows(MAIN, "routeslist")], ["智能路由"])
        client.select(MAIN, "serverlist", 2)
        wait_for(lambda: modes() == (True, False), what="the route-less node's modes")
        self.assertEqual([text for text, _ in client.rows(MAIN, "routeslist")], ["该线路暂时无法使用"])
        client.screenshot(MAIN, "client_bad_input_node_without_route_sets")
        # Loads and latencies of the first rows arrive although 5,000 nodes are probed.
        wait_for(lambda: all(parts.get("LBL_YS") != "--" for _, parts in client.rows(MAIN, "serverlist")[:3]), 120,
                 interval=1.0, what="the first rows probed")
        self.assert_responsive(client)

    def test_a_service_that_dies_during_the_session(self):
        client = self.log_in_automatically()
        wait_for(lambda: client.rows(MAIN, "serverlist"), what="the demo nodes listed")
        self.service.stop()
        client.click(MAIN, "btn_ceshu")  # a new probing pass whose load request finds nobody
        client.click(MAIN, "settingBtn")
        client.wait_window(SETTINGS)
        client.screenshot(SETTINGS, "client_bad_input_settings_after_service_died")
        client.click(SETTINGS, "closebtn")
        client.wait_gone(SETTINGS)
        wait_for(lambda: all(parts.get("LBL_YS") != "--" for _, parts in client.rows(MAIN, "serverlist")), 60,
                 what="every row's latency after the new pass")
        client.screenshot(MAIN, "client_bad_input_service_died")
        self.assert_responsive(client)

    def lock(self, path):
        """Makes a file or folder unchangeable even for the superuser the tests may run as."""
        if subprocess.run(["chattr", "+i", path], capture_output=True).returncode != 0:
            self.skipTest("files cannot be made unchangeable here (chattr needs the immutable capability)")
        self.locked.append(path)

    def test_a_data_folder_that_cannot_be_written(self):
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"), login_remepwd="1",
                               login_autologin="1")
        before = self.folder.read_settings()
        wine("reg", "delete", RUN_KEY, "/v", RUN_VALUE, "/f")
        self.lock(self.folder.config)
        self.lock(self.folder.data)
        try:
            with open(os.path.join(self.folder.data, "probe"), "w"):
                pass
            self.skipTest("the file system does not keep files unchangeable")
        except OSError:
            pass
        client = self.scenario.start_client()
        client.wait_window(MAIN, 60)
        client.screenshot(MAIN, "client_bad_input_read_only_data")

        client.click(MAIN, "settingBtn")
        client.wait_window(SETTINGS)
        client.click(SETTINGS, "runopt")
        wait_for(lambda: client.control(SETTINGS, "runopt").selected, what="runopt selected")
        client.click(SETTINGS, "ok")
        # The choices could not be kept: the window stays open with its notice instead of closing.
        wait_for(self.notice_shown, 20, interval=0.5, what="the notice")
        self.assertIn(SETTINGS, client.windows())
        save_screen("client_bad_input_options_not_saved")
        self.assertEqual(self.folder.read_settings(), before)
        self.assertIsNone(run_entry(), "no autostart entry the stored options do not know of")
        self.assertIsNone(client.process.poll())

    @staticmethod
    def notice_shown():
        """Whether a window titled with the settings notice's caption is on the display (a message box is
        not a skinned window the channel lists)."""
        result = subprocess.run(["xwininfo", "-display", os.environ.get("KAVO_TEST_DISPLAY", ":91"), "-root", "-tree"],
                                capture_output=True, timeout=30)
        return "操作提示：" in result.stdout.decode("utf-8", "replace")


if __name__ == "__main__":
    unittest.main(verbosity=2)
