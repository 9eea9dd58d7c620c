"""The settings window end to end, opened from the main window: the options saved to config.ini and the
start-with-Windows entry in the registry, the connection log page, the driver and certificate buttons
running the tool doubles where the client looks for them, and the service repair script."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavo_e2e import (MAIN, RUN_KEY, RUN_VALUE, SETTINGS, Scenario, run_entry, saved_password,  # noqa: E402
                      wait_for, wine)


class SettingsWindowTest(unittest.TestCase):
    def setUp(self):
        # The prefix outlives the tests: start without an entry another run left behind.
        wine("reg", "delete", RUN_KEY, "/v", RUN_VALUE, "/f")
        self.scenario = Scenario()
        self.folder = self.scenario.folder

    def tearDown(self):
        self.scenario.close()
        wine("reg", "delete", RUN_KEY, "/v", RUN_VALUE, "/f")

    def start_logged_in(self, **settings):
        values = dict(login_username="demo", login_userpwd=saved_password("kavo123"), login_remepwd="1",
                      login_autologin="1")
        values.update(settings)
        self.scenario.settings(**values)
        client = self.scenario.start_client()
        client.wait_window(MAIN)
        return client

    def open_settings(self, client, button):
        client.click(MAIN, button)
        client.wait_window(SETTINGS)
        return client.controls(SETTINGS)

    def selected(self, client, *names):
        controls = client.controls(SETTINGS)
        return tuple(controls[name].selected for name in names)

    def test_options_are_saved_to_the_settings_file_and_the_run_key(self):
        client = self.start_logged_in(close_min="yes")
        shown = self.open_settings(client, "settingBtn")
        self.assertTrue(shown["opt0"].selected, "the options page first")
        self.assertEqual(self.selected(client, "runopt", "Minsoft", "notsoft", "remepwdopt", "autologinopt"),
                         (False, True, False, True, True), "a stored value other than 0 shows as selected")
        client.screenshot(SETTINGS, "client_settings_options")

        # "reset" changes only the screen; closing without "ok" keeps what is stored.
        before = self.folder.read_settings()
        client.click(SETTINGS, "reset")
        wait_for(lambda: self.selected(client, "runopt", "notsoft", "remepwdopt", "autologinopt")
                 == (False, True, False, False), what="the defaults on screen")
        client.click(SETTINGS, "closebtn")
        client.wait_gone(SETTINGS)
        self.assertEqual(self.folder.read_settings(), before)
        self.assertIsNone(run_entry())

        self.open_settings(client, "settingBtn")
        for name in ("runopt", "notsoft", "autologinopt"):
            client.click(SETTINGS, name)
        wait_for(lambda: self.selected(client, "runopt", "notsoft", "autologinopt") == (True, True, False),
                 what="the changed options on screen")
        client.click(SETTINGS, "ok")
        client.wait_gone(SETTINGS)
        stored = self.folder.read_settings()
        self.assertEqual({key: stored.get(key) for key in ("open_run", "close_min", "login_remepwd", "login_autologin")},
                         {"open_run": "1", "close_min": "0", "login_remepwd": "1", "login_autologin": "0"})
        entry = run_entry()
        self.assertIsNotNone(entry, "the Run key names the client")
        self.assertTrue(entry.lower().endswith('\\kavo.exe"'), entry)

        # Switching it off again removes the entry.
        self.open_settings(client, "settingBtn")
        self.assertEqual(self.selected(client, "runopt", "notsoft"), (True, True))
        client.click(SETTINGS, "runopt")
        wait_for(lambda: self.selected(client, "runopt") == (False,), what="runopt unselected")
        client.click(SETTINGS, "ok")
        client.wait_gone(SETTINGS)
        self.assertEqual(self.folder.read_settings().get("open_run"), "0")
        self.assertIsNone(run_entry())
        self.assertIsNone(client.process.poll())

    def test_log_page_tool_buttons_and_the_repair_script(self):
        driver_calls = self.folder.place_repair_tool("tapinstall", "x86", "Drivers installed successfully.")
        certificate_calls = self.folder.place_repair_tool("certutil", "", "Issuer: CN=Kavo Root, O=ordanetix")
        client = self.start_logged_in()
        # What this run's tunnel has recorded so far (the log is emptied at start-up).
        log_lines = ["[2026/12/12 10:00:00] 连接节点：香港-高速01", "[2026/12/12 10:00:01] 连接模式：模式三"]
        self.folder.write_data_file("conn.log", "\n".join(log_lines) + "\n")

        shown = self.open_settings(client, "ok_logshow")
        self.assertTrue(shown["opt1"].selected, "the log button opens the log page")
        self.assertEqual(shown["view_richedit"].text.replace("\r\n", "\n").strip("\n"), "\n".join(log_lines))
        client.screenshot(SETTINGS, "client_settings_log")
        client.click(SETTINGS, "copybtn")
        wait_for(lambda: client.control(SETTINGS, "PasteLogLabel").visible, what="the copied label")

        client.click(SETTINGS, "opt2")
        wait_for(lambda: client.control(SETTINGS, "InstallNetCardBtn").visible, what="the repair page")
        self.assertEqual(client.control(SETTINGS, "InstallNetCardLabel").text, "当您需要使用模式三时，就需要安装它")
        client.click(SETTINGS, "InstallNetCardBtn")
        client.wait_text(SETTINGS, "InstallNetCardLabel_tip", "虚拟网卡安装成功！")
        with open(driver_calls) as f:
            self.assertIn("tapinstall.exe install OemWin2k.inf tap0901", f.read())
        self.folder.set_repair_outcome("tapinstall", "x86", "tapinstall.exe failed.")
        client.click(SETTINGS, "InstallNetCardBtn")
        client.wait_text(SETTINGS, "InstallNetCardLabel_tip", "虚拟网卡安装失败！")

        client.click(SETTINGS, "InstallCerBtn")
        client.wait_text(SETTINGS, "InstallCerLabel_tip", "证书安装完成！")
        client.click(SETTINGS, "UnInstallCerBtn")
        client.wait_text(SETTINGS, "InstallCerLabel_tip", "证书删除完成！")
        with open(certificate_calls) as f:
            calls = f.read()
        self.assertIn("certutil.exe -addstore root ik.cert.pem", calls)
        self.assertIn("certutil.exe -delstore root 01b450f7df43ffef", calls)
        self.folder.set_repair_outcome("certutil", "", "CertUtil: DecodeFile returned an error")
        client.click(SETTINGS, "InstallCerBtn")
        client.wait_text(SETTINGS, "InstallCerLabel_tip", "证书安装失败！")

        script = os.path.join(self.folder.data, "open.cmd")
        client.click(SETTINGS, "xfmodeallBtn")
        wait_for(lambda: os.path.exists(script) and os.path.getsize(script) > 0, what="the repair script")
        try:
            with open(script, "rb") as f:
                lines = f.read().decode("gbk").splitlines()
            self.assertEqual(len(lines), 25)
            self.assertEqual(lines[0], "@echo Windows系统VPN关键系统服务项开启....")
            self.assertIn('net start "RasMan"', lines)
            client.screenshot(SETTINGS, "client_settings_repairs")
            self.assertIsNone(client.process.poll())
        finally:
            # The script's console stays open (cmd /k); end it so that it does not outlive the test.
            wine("taskkill", "/f", "/im", "cmd.exe")


if __name__ == "__main__":
    unittest.main(verbosity=2)
