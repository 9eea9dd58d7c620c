"""The main window and the start-up rules end to end: the user panel after a login, minimise to hidden and
the restore by a second start, the tray icon and its menu, and the updater started (or its failure shown)
when the service announces a newer program."""
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavo_e2e import (LOGIN, MAIN, SETTINGS, DialogTool, Scenario, save_screen, saved_password,  # noqa: E402
                      wait_for)

TRAY_CALLBACK = 1025  # the message the tray icon sends the main window, with the mouse message
WM_LBUTTONUP = 0x0202
WM_RBUTTONUP = 0x0205


class MainWindowTest(unittest.TestCase):
    def setUp(self):
        self.scenario = Scenario()
        self.service = self.scenario.service

    def tearDown(self):
        self.scenario.close()

    def log_in_automatically(self, name, password):
        self.scenario.settings(login_username=name, login_userpwd=saved_password(password), login_remepwd="1",
                               login_autologin="1")
        client = self.scenario.start_client()
        client.wait_window(MAIN)
        return client

    def test_user_panel_of_a_higher_group_without_a_phone(self):
        self.service.admin("account", "--name", "demo", "--group-id", "3", "--group-name", "超级会员", "--mobile", "",
                           "--usecount", "2")
        client = self.log_in_automatically("demo", "kavo123")
        panel = client.controls(MAIN)
        self.assertEqual(panel["user_name"].text, "demo")
        self.assertEqual(panel["user_groupname"].text, "超级会员")
        self.assertTrue(panel["user_groupname"].enabled, "the coloured badge of groups 3 and above")
        self.assertEqual(panel["user_endtime"].text, "到期时间：2099-12-31 23:59:59")
        self.assertEqual(panel["user_count"].text, "同时连接数：2")
        self.assertEqual(panel["user_mobile"].text, "尚未绑定手机")
        self.assertTrue(panel["user_bdmobile"].visible)
        self.assertEqual(panel["version"].text, "程序版本 v4.6")
        self.assertTrue(panel["mainlist"].selected)
        client.screenshot(MAIN, "client_main_window")

    def test_a_chinese_account_of_a_lower_group_and_a_second_start_restoring_the_hidden_window(self):
        self.service.admin("account", "--name", "普通用户", "--password", "kavo123", "--group-id", "1",
                           "--group-name", "普通会员", "--mobile", "13900000000", "--end-time", "2098-01-01")
        client = self.log_in_automatically("普通用户", "kavo123")
        panel = client.controls(MAIN)
        self.assertEqual(panel["user_name"].text, "普通用户")
        self.assertFalse(panel["user_groupname"].enabled, "the grey badge below group 3")
        self.assertEqual(panel["user_mobile"].text, "13900000000")
        self.assertFalse(panel["user_bdmobile"].visible)
        client.screenshot(MAIN, "client_main_window_chinese_account")
        self.assertEqual(self.scenario.folder.read_settings().get("login_username"), "普通用户")

        client.click(MAIN, "minbtn")
        wait_for(lambda: not client.windows()[MAIN][2], what="minimise to hide the window")
        second = self.scenario.start_client()
        self.assertEqual(second.wait_exit(), 0, "the second start ends at once")
        wait_for(lambda: client.windows()[MAIN][2], what="the running client's window back")
        client.screenshot(MAIN, "client_main_window_restored")

    def test_close_to_tray_only_hides_the_window(self):
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"), login_remepwd="1",
                               login_autologin="1", close_min="1")
        client = self.scenario.start_client()
        client.wait_window(MAIN)
        client.click(MAIN, "closebtn")
        wait_for(lambda: not client.windows()[MAIN][2], what="close to hide the window")
        self.assertIsNone(client.process.poll(), "the program keeps running in the tray")

    def test_the_tray_icon_shows_the_window_and_its_menu_opens_settings_kicks_and_quits(self):
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"), login_remepwd="1",
                               login_autologin="1", close_min="1")
        client = self.scenario.start_client()
        client.wait_window(MAIN)
        tool, window = DialogTool(), client.handle(MAIN)
        client.click(MAIN, "closebtn")
        wait_for(lambda: not client.windows()[MAIN][2], what="close to hide the window")
        tool.post(window, TRAY_CALLBACK, 0, WM_LBUTTONUP)
        wait_for(lambda: client.windows()[MAIN][2], what="a left click on the icon to show the window")

        def open_menu():
            tool.post(window, TRAY_CALLBACK, 0, WM_RBUTTONUP)
            return wait_for(client.menu_items, what="the tray menu")

        self.assertEqual(open_menu(), ["高级设置", "踢下线", "退出软件"])
        save_screen("client_tray_menu")
        client.choose("高级设置")
        client.wait_window(SETTINGS)
        self.assertTrue(client.controls(SETTINGS)["opt0"].selected, "the options page")
        client.click(SETTINGS, "closebtn")
        client.wait_gone(SETTINGS)

        open_menu()
        client.choose("踢下线")  # the demo account allows one connection: the service is asked
        wait_for(lambda: self.service.requests("outline"), what="the kick request")
        self.assertIn("AccessKey=", self.service.requests("outline")[0])

        open_menu()
        client.choose("退出软件")  # ends the program although closing only hides the window
        self.assertEqual(client.wait_exit(), 0)

    def test_the_user_panel_and_the_navigation_open_their_web_pages(self):
        # Two connections allowed: "踢下线" opens the page where the user picks the ones to end.
        self.service.admin("account", "--name", "demo", "--mobile", "", "--usecount", "2")
        pages = self.scenario.record_web_pages()
        client = self.log_in_automatically("demo", "kavo123")
        site = "http://127.0.0.1:%d" % self.service.port
        with_key = re.compile(re.escape(site) + r"/client\.php\?p=user&t=(\w+)&code=[0-9A-Za-z]{32}$")
        for count, (button, page) in enumerate((("user_btn", "xuqi"), ("user_bdmobile", "mobile"),
                                                ("user_tickout", "online")), start=1):
            client.click(MAIN, button)
            match = with_key.match(pages.wait_for_page(count))
            self.assertIsNotNone(match, pages.opened()[-1])
            self.assertEqual(match.group(1), page)
        self.assertEqual(self.service.requests("outline"), [], "no kick request with two connections allowed")

        client.click(MAIN, "buyvip")
        self.assertEqual(pages.wait_for_page(4), site + "/?p=recharge")
        client.click(MAIN, "helpcenter")
        self.assertEqual(pages.wait_for_page(5), site + "/?p=help")
        wait_for(lambda: client.control(MAIN, "mainlist").selected, what="the start page selected again")

    def test_a_service_that_dies_during_the_session_leaves_the_window_responsive(self):
        client = self.log_in_automatically("demo", "kavo123")
        self.service.stop()
        client.click(MAIN, "user_tickout")  # the request to a dead service runs off the window's thread
        client.click(MAIN, "minbtn")
        wait_for(lambda: not client.windows()[MAIN][2], 10, what="the window to answer the next click")
        self.assertIsNone(client.process.poll())

    def expect_updater_started_with(self, command_line):
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"))
        client = self.scenario.start_client()
        self.assertEqual(client.wait_exit(40), 0)
        # The updater is a process of its own and may start after the client has gone.
        wait_for(self.scenario.folder.updater_command_lines, 20, what="the updater's command line")
        self.assertEqual(self.scenario.folder.updater_command_lines(), [command_line])

    def test_a_newer_program_version_starts_the_updater_and_ends_the_client(self):
        # Newer additional files too: the program update is preferred.
        self.service.admin("versions", "--softver", "4.7", "--otherver", "2.5")
        self.expect_updater_started_with("zelupdate.exe Kavo 4.6 kavo.exe %s&t=updateini 1" % self.service.base_address())

    def test_an_updater_that_cannot_be_started_is_reported(self):
        os.remove(os.path.join(self.scenario.folder.path, "zelupdate.exe"))
        self.service.admin("versions", "--softver", "4.7")
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"))
        client = self.scenario.start_client()
        tool = DialogTool()
        handle, caption, text = tool.wait_box(40)
        self.assertEqual((caption, text), ("", "升级遇到问题，您可以登录官网重新下载！"))
        tool.screenshot(handle, "client_updater_failed")
        tool.press(handle)
        self.assertEqual(client.wait_exit(), 0)

    def test_newer_additional_files_start_the_updater_with_the_stored_version(self):
        self.service.admin("versions", "--otherver", "2.5")
        self.expect_updater_started_with(
            "zelupdate.exe Kavo 0.000000 kavo.exe %s&t=otherini 1" % self.service.base_address())


if __name__ == "__main__":
    unittest.main(verbosity=2)
