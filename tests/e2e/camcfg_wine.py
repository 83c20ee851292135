#!/usr/bin/env python3
"""camcfg.exe under Wine against camcfg on Linux: the same commands, run in
a folder whose name has Chinese characters and a space, must give the same
exit codes, the same output (each printing its paths its own way) and the
same files. Then the Chinese messages in a console. Run inside
wine_env.sh shell, which sets the system language.

    camcfg_wine.py CAMCFG_EXE CAMCFG_LINUX WORK_FOLDER
"""
import json
import os
import shutil
import subprocess
import sys

CARD = "相机 卡"
STAMP = ["sTime.byYear=26", "sTime.byMonth=1", "sTime.byDay=2", "sTime.byHour=3",
         "sTime.byMinute=4", "sTime.bySecond=5"]

# Each step: a name and the arguments, every path relative to the run's root.
STEPS = [
    ("refused by the checks", ["new", "cfg", CARD, "--set", "bySendBy=2",
                               "--set", "sFtpSet.szFtpDir=/相机"]),
    ("new cfg", ["new", "cfg", CARD, "--force", "--set", "sFtpSet.szFtpDir=/相机/照片"]),
    ("set", ["set", f"{CARD}/CFG.BIN", *STAMP, "szRecp[1]=张三@example.com"]),
    ("show --json", ["show", f"{CARD}/CFG.BIN", "--json"]),
    ("show", ["show", f"{CARD}/CFG.BIN"]),
    ("check zh", ["check", f"{CARD}/CFG.BIN", "--lang", "zh"]),
    ("check en", ["check", f"{CARD}/CFG.BIN"]),
    ("new menu", ["new", "menu", CARD, "--set", "ClockMode=2"]),
    ("show menu --json", ["show", f"{CARD}/menu.dat", "--json"]),
    ("set menu", ["set", f"{CARD}/menu.dat", "CapMode=2"]),
    ("check menu", ["check", f"{CARD}/menu.dat"]),
    ("already there", ["new", "cfg", CARD]),
    ("no such folder", ["new", "cfg", "不存在", "--force"]),
    ("no such file", ["show", f"{CARD}/不存在.BIN"]),
    ("new --from", ["new", "cfg", f"{CARD}/子", "--from", f"{CARD}/设置.json", "--force"]),
    ("stamp --from", ["set", f"{CARD}/子/CFG.BIN", *STAMP]),
    ("show --from", ["show", f"{CARD}/子/CFG.BIN", "--json"]),
    ("a path starting with /", ["show", "/不存在/CFG.BIN"]),
    ("version", ["--version"]),
]

FROM_JSON = {"bySendBy": 2, "szRecp": ["", "", "我@example.com", ""],
             "sFtpSet": {"szFtpDir": "/照片"}}


def run_steps(command, root):
    """Runs every step in `root`; returns the log with the root's own
    spelling of paths replaced, and the files written."""
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(os.path.join(root, CARD, "子"))
    os.makedirs(os.path.join(root, "console"))
    with open(os.path.join(root, CARD, "设置.json"), "w", encoding="utf-8") as f:
        json.dump(FROM_JSON, f, ensure_ascii=False)
    log = []
    for name, args in STEPS:
        done = subprocess.run(command + args, cwd=root, capture_output=True)
        log.append(f"== {name}: exit {done.returncode}")
        log.append(done.stdout.decode("utf-8", "backslashreplace"))
        log.append("-- stderr")
        log.append(done.stderr.decode("utf-8", "backslashreplace"))
    text = "\n".join(log).replace("\r\n", "\n")
    # Wine names the Unix root Z: and separates with backslashes.
    windows_root = "Z:" + root.replace("/", "\\")
    text = text.replace(windows_root, "ROOT").replace(root, "ROOT")
    text = "\n".join(line[:line.find("ROOT")] + line[line.find("ROOT"):].replace("\\", "/")
                     if "ROOT" in line else line for line in text.split("\n"))
    files = {}
    for folder, _, names in os.walk(root):
        for file_name in names:
            if file_name.endswith(".bak"):  # holds a file stamped with the time of its run
                continue
            path = os.path.join(folder, file_name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, root)] = f.read()
    return text, files


def console_text(exe, root):
    """What a terminal shows of `check --lang zh` through Wine's console."""
    # A fresh record without recipients, which the checks refuse.
    made = subprocess.run(["wine", exe, "new", "cfg", "console", "--force"], cwd=root,
                          capture_output=True)
    if made.returncode != 0:
        return "new cfg console --force failed: " + made.stderr.decode("utf-8", "replace")
    typescript = os.path.join(root, "typescript")
    line = f"wine '{exe}' check console/CFG.BIN --lang zh"
    subprocess.run(["script", "-qec", line, typescript], cwd=root,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    with open(typescript, "rb") as f:
        return f.read().decode("utf-8", "replace")


def main():
    exe, linux, work = sys.argv[1:4]
    if not os.access(linux, os.X_OK):
        print(f"no camcfg for this machine at {linux}: "
              "cmake --build --preset native --target camcfg", file=sys.stderr)
        return 1
    os.makedirs(work, exist_ok=True)
    linux_log, linux_files = run_steps([linux], os.path.join(work, "linux"))
    wine_root = os.path.join(work, "wine")
    wine_log, wine_files = run_steps(["wine", exe], wine_root)
    failures = []
    if wine_log != linux_log:
        for ours, theirs in zip(wine_log.split("\n== "), linux_log.split("\n== ")):
            if ours != theirs:
                failures.append(f"output differs:\n--- Linux\n{theirs}\n--- Wine\n{ours}")
    if sorted(wine_files) != sorted(linux_files):
        failures.append(f"files differ: Linux {sorted(linux_files)}, Wine {sorted(wine_files)}")
    for name in sorted(set(wine_files) & set(linux_files)):
        if wine_files[name] != linux_files[name]:
            failures.append(f"{name}: the bytes differ")
    for expected in [f"{CARD}/CFG.BIN", f"{CARD}/menu.dat", f"{CARD}/子/CFG.BIN"]:
        if expected not in wine_files:
            failures.append(f"camcfg.exe wrote no {expected}")
    # In a console the messages are written as UTF-16: Chinese whatever the
    # console's code page.
    shown = console_text(exe, wine_root)
    for expected in ["未生成配置文件！", "请输入至少一个手机号码或邮箱地址。"]:
        if expected not in shown:
            failures.append(f"the console does not show {expected}; it shows:\n{shown}")
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(STEPS)} steps, {len(wine_files)} files: "
          + ("same as on Linux" if not failures else "DIFFERENT"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
