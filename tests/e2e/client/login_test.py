"""The login window end to end: kavo.exe under Wine against the reference service, driven through the
automation channel. Each test saves screenshots of the windows it visits."""
import os
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavo_e2e import LOGIN, MAIN, Scenario, closed_port, saved_password, wait_for  # noqa: E402

WELCOME = "欢迎使用 Kavo 网络加速器"


class LoginWindowTest(unittest.TestCase):
    def setUp(self):
        self.scenario = Scenario()
        self.service = self.scenario.service
        self.service.admin("versions", "--msg", WELCOME)

    def tearDown(self):
        self.scenario.close()

    def tips_history(self, client, until, timeout=40.0):
        """The distinct texts of "tips" in the order they appeared, until `until` is among them."""
        seen = []

        def step():
            try:
                text = client.control(LOGIN, "tips").text
            except Exception:
                return None
            if not seen or seen[-1] != text:
                seen.append(text)
            return until in seen
        try:
            wait_for(step, timeout, interval=0.03, what="tips to reach %r" % until)
        except TimeoutError as error:
            raise TimeoutError("%s (saw %r)" % (error, seen))
        return seen

    def test_the_links_open_through_the_promoter_page(self):
        pages = self.scenario.record_web_pages()
        self.scenario.settings(sxid="7")
        client = self.scenario.start_client()
        client.wait_window(LOGIN)
        self.tips_history(client, WELCOME)  # the site's address has come with the service information
        site = "http://127.0.0.1:%d/tg.php?t=ty&id=7&u=" % self.service.port
        for count, (link, target) in enumerate((("getreg_lab", "%2F%3Fp%3Dusercenter%26t%3Dregister"),
                                                ("getpwd_lab", "%2F%3Fp%3Dusercenter%26t%3Dgetpass"),
                                                ("recharge_btn", "%2F%3Fp%3Drecharge")), start=1):
            client.click(LOGIN, link)
            self.assertEqual(pages.wait_for_page(count), site + target)

    def test_tips_follow_the_login_and_a_remembered_automatic_login_is_used_at_the_next_start(self):
        # Slow answers make each stage visible long enough to be seen; the success text stays while the
        # node catalogue is fetched.
        self.service.set_faults("* softinfo delay 1200\n* pc_login delay 1200\n* vpnlist delay 1200\n")
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"))
        client = self.scenario.start_client()
        client.wait_window(LOGIN)
        self.assertEqual(self.tips_history(client, WELCOME), ["正在加载并检测系统环境...", WELCOME])
        client.screenshot(LOGIN, "client_login_ready")
        client.click(LOGIN, "autologbox")
        wait_for(lambda: client.control(LOGIN, "remeberbox").selected, what="remember ticked with auto login")
        client.click(LOGIN, "login_btn")
        wait_for(lambda: not client.control(LOGIN, "login_btn").enabled, what="login_btn disabled")
        client.screenshot(LOGIN, "client_login_logging_in")
        history = [text for text in self.tips_history(client, "登录成功！请稍等片刻...") if text != WELCOME]
        self.assertEqual(history, ["正在登录，请稍等...", "登录成功！请稍等片刻..."])
        client.wait_window(MAIN)
        settings = self.scenario.folder.read_settings()
        self.assertEqual(settings.get("login_remepwd"), "1")
        self.assertEqual(settings.get("login_autologin"), "1")
        self.assertEqual(settings.get("login_username"), "demo")
        # The old Base64 value logged in, and the save sealed it: neither form is readable in the file.
        self.assertTrue(settings.get("login_userpwd", "").startswith("dpapi:"), settings.get("login_userpwd"))
        self.assertNotIn(saved_password("kavo123").rstrip("="), settings.get("login_userpwd"))
        client.click(MAIN, "closebtn")
        self.assertEqual(client.wait_exit(), 0)

        # The next start logs in by itself: no click reaches the login window.
        self.service.set_faults("")
        again = self.scenario.start_client()
        again.wait_window(MAIN)
        again.screenshot(MAIN, "client_main_after_automatic_login")
        again.click(MAIN, "closebtn")
        self.assertEqual(again.wait_exit(), 0)

    def test_option_boxes_are_coupled_and_closing_the_window_ends_the_program(self):
        self.scenario.settings()
        client = self.scenario.start_client()
        client.wait_window(LOGIN)
        client.wait_text(LOGIN, "tips", WELCOME)

        def boxes():
            controls = client.controls(LOGIN)
            return controls["remeberbox"].selected, controls["autologbox"].selected

        steps = [("autologbox", (True, True)),   # automatic login needs the password remembered
                 ("autologbox", (True, False)),  # unticking it leaves the password remembered
                 ("remeberbox", (False, False)),
                 ("remeberbox", (True, False)),
                 ("autologbox", (True, True)),
                 ("remeberbox", (False, False))]  # forgetting the password ends automatic login
        for box, expected in steps:
            client.click(LOGIN, box)
            wait_for(lambda: boxes() == expected, 10, what="%s click to give %r (is %r)" % (box, expected, boxes()))
        client.screenshot(LOGIN, "client_login_options")
        client.click(LOGIN, "closebtn")
        self.assertEqual(client.wait_exit(), 0)
        self.assertNotIn("login_remepwd", self.scenario.folder.read_settings(), "nothing stored without a login")

    def test_a_second_start_restores_the_minimised_login_window(self):
        self.scenario.settings()
        client = self.scenario.start_client()
        client.wait_window(LOGIN)
        client.wait_text(LOGIN, "tips", WELCOME)
        shown = client.windows()[LOGIN][3]
        client.click(LOGIN, "minbtn")
        wait_for(lambda: client.windows()[LOGIN][3] != shown, what="the login window minimised")
        second = self.scenario.start_client()
        self.assertEqual(second.wait_exit(), 0, "the second start ends at once")
        wait_for(lambda: client.windows()[LOGIN][3] == shown, what="the login window restored in place")
        self.assertFalse(client.windows()[MAIN][2], "the main window stays hidden behind the login")

    def test_empty_fields_and_a_refusal_keep_the_window_open(self):
        self.scenario.settings(login_username="", login_userpwd="")
        client = self.scenario.start_client()
        client.wait_window(LOGIN)
        client.wait_text(LOGIN, "tips", WELCOME)
        client.click(LOGIN, "login_btn")
        client.wait_text(LOGIN, "tips", "用户名或密码不能为空！")
        client.screenshot(LOGIN, "client_login_empty_fields")

        refusal = self.service.api("pc_login", 'd={"password":"%s","username":"expired"}' % (
            __import__("hashlib").md5(b"kavo123").hexdigest()))["Error_Msg"]
        client.type(LOGIN, "username_edit", "expired")
        client.wait_text(LOGIN, "username_edit", "expired")
        client.type(LOGIN, "pwd_edit", "kavo123")
        client.wait_text(LOGIN, "pwd_edit", "kavo123")
        client.click(LOGIN, "login_btn")
        client.wait_text(LOGIN, "tips", refusal)
        wait_for(lambda: client.control(LOGIN, "login_btn").enabled, what="login_btn enabled again")
        client.screenshot(LOGIN, "client_login_refused")
        self.assertIn(LOGIN, client.windows())

    def test_no_service_at_all_shows_the_network_problem(self):
        self.scenario.settings(login_port=str(closed_port()))
        client = self.scenario.start_client()
        client.wait_window(LOGIN)
        client.wait_text(LOGIN, "tips", "网络存在异常，请返回重试！", timeout=60)
        client.screenshot(LOGIN, "client_login_no_service")
        client.click(LOGIN, "closebtn")
        self.assertEqual(client.wait_exit(), 0)

    def test_closing_the_window_while_the_service_is_silent_ends_the_program_at_once(self):
        self.scenario.settings()
        self.service.set_faults("* softinfo delay 8000\n")  # long beside 1 s, short enough for the service to stop
        client = self.scenario.start_client()
        client.wait_window(LOGIN)
        time.sleep(0.5)  # the request is on its way and the service says nothing
        started = time.monotonic()
        client.click(LOGIN, "closebtn")
        self.assertEqual(client.wait_exit(), 0)
        self.assertLess(time.monotonic() - started, 1.5, "the program ends at once (1 s, plus the poll)")
        # The instance name went with it: a start right away shows its own login window.
        again = self.scenario.start_client()
        again.wait_window(LOGIN)
        again.click(LOGIN, "closebtn")
        self.assertEqual(again.wait_exit(), 0)

    def test_a_failed_service_information_request_still_lists_the_nodes_after_the_login(self):
        self.scenario.settings(login_username="demo", login_userpwd=saved_password("kavo123"), login_remepwd="1")
        self.service.set_faults("* softinfo garbage\n")
        client = self.scenario.start_client()
        client.wait_window(LOGIN)
        client.wait_text(LOGIN, "tips", "网络存在异常，请返回重试！", timeout=60)
        client.click(LOGIN, "login_btn")
        client.wait_window(MAIN)
        wait_for(lambda: [c for c in client.control_list(MAIN) if c.name == "LBL_NAME"], 30, interval=0.3,
                 what="the node list filled")
        self.assertTrue(self.service.requests("vpnlist"), "the catalogue was asked for at the service")


if __name__ == "__main__":
    unittest.main(verbosity=2)
