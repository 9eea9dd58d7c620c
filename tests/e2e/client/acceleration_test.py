"""Acceleration end to end: the refusals before a dial (as message boxes), connections through the
OpenVPN and Shadowsocks doubles and the remote-access library's double up to the connected view and back,
a failed dial's error code, and the system proxy put back after the client was killed while connected."""
import json
import os
import re
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavo_e2e import (MAIN, RAS_DOUBLE_ENVIRONMENT, DialogTool, Scenario, read_proxy_settings,  # noqa: E402
                      saved_password, wait_for, write_proxy_settings)

OPENVPN_CONNECTS = (
    "prompt Enter Auth Username:\n"
    "prompt Enter Auth Password:\n"
    "print TAP-WIN32 driver to set a DHCP IP/netmask of 10.8.0.6/255.255.255.252 on interface\n"
    "print Initialization Sequence Completed\n"
    "wait\n")
TRAY_CALLBACK = 1025  # the message the tray icon sends the main window, with the mouse message
WM_RBUTTONUP = 0x0205
IDYES = 6
ELAPSED = re.compile(r"^\d\d:\d\d:\d\d$")


class AccelerationTest(unittest.TestCase):
    def setUp(self):
        self.scenario = Scenario()
        self.service = self.scenario.service
        self.folder = self.scenario.folder
        self.tool = DialogTool()
        self.nodes = {n["jiename"]: n for n in json.loads(self.service.admin("export"))["nodes"]}

    def tearDown(self):
        self.scenario.close()
        for program in ("sshelp.exe", "omode.exe"):  # children a killed client leaves behind
            self.tool.kill(program)

    # -- steps --
    def start_logged_in(self, environment=None):
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"), login_remepwd="1",
                               login_autologin="1")
        client = self.scenario.start_client(environment=environment)
        client.wait_window(MAIN)
        # The loads arrive with the first probe pass; the checks before a dial read them.
        wait_for(lambda: all(c.text != "--" for c in client.control_list(MAIN) if c.name == "LBL_FZ"), 40,
                 interval=0.3, what="the loads of the listed nodes")
        return client

    def row_of(self, client, name):
        return [c.text for c in client.control_list(MAIN) if c.name == "LBL_NAME"].index(name)

    def choose(self, client, node, mode):
        client.select(MAIN, "serverlist", self.row_of(client, node))
        client.click(MAIN, mode)
        wait_for(lambda: client.control(MAIN, mode).selected, 10, what=mode + " selected")

    def expect_refusal(self, client, text, screenshot):
        client.click(MAIN, "btn_connect")
        handle, caption, shown = self.tool.wait_box()
        self.assertEqual((caption, shown), ("提示", text))
        if screenshot:
            self.tool.screenshot(handle, screenshot)
        self.tool.press(handle)
        self.assertEqual(self.tool.boxes(), [])
        self.assertTrue(client.control(MAIN, "btn_connect").visible, "still on the selection page")

    def wait_connected(self, client):
        wait_for(lambda: client.control(MAIN, "conn_ok").visible, 60, interval=0.3, what="the connected view")
        first = wait_for(lambda: ELAPSED.match(client.control(MAIN, "ok_times").text), 20, what="the elapsed time")
        wait_for(lambda: client.control(MAIN, "ok_times").text != first.group(0), 10, what="the elapsed time running")

    def stop(self, client):
        client.click(MAIN, "btn_stop")
        wait_for(lambda: client.control(MAIN, "btn_connect").visible, 30, interval=0.3,
                 what="the selection page after stopping")

    # -- tests --
    def test_refusals_before_a_dial(self):
        self.service.admin("account", "--name", "demo", "--radiusids", "0,1")
        self.service.admin("load", "--jieid", str(self.nodes["华北移动-01"]["jieid"]), "--fuzai", "100")
        client = self.start_logged_in()
        self.expect_refusal(client, "请先选择线路！", "client_refusal_no_node")
        client.select(MAIN, "serverlist", self.row_of(client, "美国洛杉矶-02"))  # accounting group 2
        self.expect_refusal(client, "您没有权限使用该线路！请先升级会员类型！", "client_refusal_no_permission")
        client.select(MAIN, "serverlist", self.row_of(client, "华北移动-01"))
        self.expect_refusal(client, "该线路已爆满，请更换其它线路！", "client_refusal_full_node")
        self.assertIsNone(client.process.poll())

    def test_openvpn_connects_and_stops(self):
        self.folder.write_omode_scenario(OPENVPN_CONNECTS)
        client = self.start_logged_in()
        self.choose(client, "华南联通-01", "mode3")
        client.click(MAIN, "btn_connect")
        self.wait_connected(client)
        self.assertEqual(client.control(MAIN, "ok_jiename").text, "华南联通-01")
        client.screenshot(MAIN, "client_connected_openvpn")
        self.stop(client)

    def test_remote_access_connects_stops_and_shows_a_failed_dial(self):
        self.folder.add_ras_double("connect")
        client = self.start_logged_in(RAS_DOUBLE_ENVIRONMENT)
        self.choose(client, "华东电信-01", "mode1")
        client.click(MAIN, "btn_connect")
        self.wait_connected(client)
        self.assertEqual(len(self.folder.ras_dials()), 1)
        client.screenshot(MAIN, "client_connected_pptp")
        self.stop(client)

        self.folder.add_ras_double("fail 691")
        client.click(MAIN, "btn_connect")
        wait_for(lambda: client.control(MAIN, "conn_text").visible, 60, interval=0.3, what="the failure view")
        self.assertIn("错误代码：691", client.control(MAIN, "conn_text").text)
        self.assertFalse(client.control(MAIN, "conn_ok").visible)
        client.screenshot(MAIN, "client_dial_failed_691")
        self.stop(client)

    def test_openvpn_helper_dies_with_a_killed_client_and_the_next_start_clears_its_leftovers(self):
        self.folder.write_omode_scenario(OPENVPN_CONNECTS)
        client = self.start_logged_in()
        self.choose(client, "华南联通-01", "mode3")
        client.click(MAIN, "btn_connect")
        self.wait_connected(client)
        self.assertEqual(self.tool.count("omode.exe"), 1)
        self.assertEqual(self.tool.kill("kavo.exe"), 1)
        client.wait_exit()
        wait_for(lambda: self.tool.count("omode.exe") == 0, 5, interval=0.2, what="the helper gone with the client")
        data = os.path.join(self.folder.path, "data")
        self.assertTrue(os.path.exists(os.path.join(data, "helpers.record")), "the killed run left its record")
        again = self.start_logged_in()
        self.assertFalse(os.path.exists(os.path.join(data, "helpers.record")))
        self.assertFalse(os.path.exists(os.path.join(data, "routes.journal")))
        self.assertTrue(again.control(MAIN, "btn_connect").visible)

    def test_a_killed_remote_access_client_leaves_no_phone_book_entry_after_the_next_start(self):
        self.folder.add_ras_double("connect")
        client = self.start_logged_in(RAS_DOUBLE_ENVIRONMENT)
        self.choose(client, "华东电信-01", "mode1")
        client.click(MAIN, "btn_connect")
        self.wait_connected(client)
        self.assertEqual(len(self.folder.ras_entries()), 1)
        self.assertEqual(self.tool.kill("kavo.exe"), 1)
        client.wait_exit()
        self.assertEqual(len(self.folder.ras_entries()), 1, "the killed run left its entry")
        self.start_logged_in(RAS_DOUBLE_ENVIRONMENT)
        self.assertEqual(self.folder.ras_entries(), [], "the next start deleted it")
        self.assertFalse(os.path.exists(os.path.join(self.folder.data, "routes.journal")))

    def test_stop_and_quit_while_dialing_end_at_once(self):
        # A helper that prints nothing and ignores the exit event: the dial never finishes by itself.
        self.folder.write_omode_scenario("hang\n")
        client = self.start_logged_in()
        self.choose(client, "华南联通-01", "mode3")
        client.click(MAIN, "btn_connect")
        wait_for(lambda: self.tool.count("omode.exe") == 1, 20, interval=0.2, what="the helper started")
        self.stop(client)  # back to the selection page
        wait_for(lambda: self.tool.count("omode.exe") == 0, 5, interval=0.2, what="the helper ended by the stop")

        client.click(MAIN, "btn_connect")
        wait_for(lambda: self.tool.count("omode.exe") == 1, 20, interval=0.2, what="the helper started again")
        self.tool.post(client.handle(MAIN), TRAY_CALLBACK, 0, WM_RBUTTONUP)
        wait_for(client.menu_items, what="the tray menu")
        client.choose("退出软件")
        handle, caption, shown = self.tool.wait_box()  # the client asks first while the status page shows
        self.assertEqual((caption, shown), ("提示", "加速运行中，是否退出软件？"))
        started = time.monotonic()
        self.tool.press(handle, IDYES)
        client.wait_exit(timeout=10)
        self.assertLess(time.monotonic() - started, 3.0, "quitting while dialing ends the process within 3 s")
        self.assertEqual(self.tool.count("omode.exe"), 0)

    def test_shadowsocks_proxy_is_put_back_after_the_client_was_killed_and_switched_off_by_a_stop(self):
        # The killed client's session stays live on the service until it times out.
        self.service.admin("account", "--name", "demo", "--usecount", "2")
        before = read_proxy_settings()
        try:
            # The user's own settings: a proxy server that is switched off.
            users = {"ProxyEnable": "0x0", "ProxyServer": "proxy.example:3128"}
            write_proxy_settings(users)
            client = self.start_logged_in()
            self.choose(client, "华北移动-01", "mode5")  # its default route set 1 sets the HTTP proxy form
            client.click(MAIN, "btn_connect")
            self.wait_connected(client)
            self.assertEqual(client.control(MAIN, "ok_fs").text, "智能模式")
            client.screenshot(MAIN, "client_connected_shadowsocks")
            connected = read_proxy_settings()
            self.assertEqual(connected.get("ProxyEnable"), "0x1")
            self.assertRegex(connected.get("ProxyServer", ""), r"^127\.0\.0\.1:\d+$")

            self.assertEqual(self.tool.kill("kavo.exe"), 1)
            client.wait_exit()
            self.assertEqual(read_proxy_settings(), connected, "nobody restored the proxy yet")

            # The next start puts the user's settings back before anything else.
            again = self.start_logged_in()
            self.assertEqual(read_proxy_settings(), users)

            self.assertEqual(self.tool.count("sshelp.exe"), 0, "the helper died with the killed client")

            # A normal stop puts the user's own settings back, not merely direct.
            self.choose(again, "华北移动-01", "mode5")
            again.click(MAIN, "btn_connect")
            self.wait_connected(again)
            self.assertEqual(read_proxy_settings().get("ProxyEnable"), "0x1")
            self.stop(again)
            wait_for(lambda: read_proxy_settings() == users, 20, interval=0.5, what="the user's proxy back")
        finally:
            write_proxy_settings(before)

if __name__ == "__main__":
    unittest.main(verbosity=2)
