#!/usr/bin/env python3
"""Links a module so that Asyncify instruments only the functions that can be
on the stack when an import suspends the module (a message box, the folder
picker, a file read or write), not every function that makes an indirect
call: about a quarter of the module's bytes.

Used as the link's launcher: asyncify_link.py EM++ ARGS... -o OUT.js ...

1. A probe link of the same objects, with names kept and indirect calls
   ignored; its advice names the imports that suspend.
2. The probe's call graph (wasm-dis): direct calls, and each indirect call to
   every function of the table with the call's type (a call_indirect reaches
   no other), so the list errs on the safe side only.
3. The real link with Asyncify's only-list: every function from which a
   suspending import can be reached.

The probe and LIST stay in OUT's name + ".asyncify" in the working folder.
"""
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict, deque

SUSPENDING_IMPORT = re.compile(r"^\[asyncify\] (\S+) is an import that can change the state$",
                               re.M)
INSTRUMENTED = re.compile(r"^\[asyncify\] (\S+) can change the state due to ", re.M)
TYPE = re.compile(r"^ \(type \$(\S+) \(func(.*)\)\)$")
IMPORT = re.compile(r'^ \(import "[^"]*" "[^"]*" \(func \$([^\s)]+)(.*)\)\)$')
FUNC = re.compile(r"^ \(func \$([^\s)]+)(.*)$")
CALL = re.compile(r"\(call \$([^\s)]+)")
CALL_INDIRECT = re.compile(r"\(call_indirect (?:\$\S+ )?\(type \$([^\s)]+)\)")
ELEM = re.compile(r"^ \(elem ")
NAME = re.compile(r"\$([^\s)]+)")


def signature(text):
    """(params, results) of a function header or type: `(param $0 i32)`,
    `(param i32 i32)` and `(result i32)` in any number."""
    params, results = [], []
    for kind, body in re.findall(r"\((param|result) ([^()]*)\)", text):
        types = [word for word in body.split() if not word.startswith("$")]
        (params if kind == "param" else results).extend(types)
    return tuple(params), tuple(results)


def call_graph(wat):
    """Callees of each function (by name; imports included) and the names of
    the imports."""
    types = {}
    kinds = {}  # function -> signature
    imports = set()
    table = []
    callees = defaultdict(set)
    indirect = defaultdict(set)  # function -> signatures it calls indirectly
    current = None
    for line in wat.splitlines():
        match = TYPE.match(line)
        if match:
            types[match.group(1)] = signature(match.group(2))
            continue
        match = IMPORT.match(line)
        if match:
            imports.add(match.group(1))
            kinds[match.group(1)] = signature(match.group(2))
            continue
        match = FUNC.match(line)
        if match:
            current = match.group(1)
            kinds[current] = signature(match.group(2).split(" (local ")[0])
            callees[current]
            continue
        if ELEM.match(line):
            table.extend(NAME.findall(line.split(")", 1)[1]))
            current = None
            continue
        if current is None:
            continue
        callees[current].update(CALL.findall(line))
        for name in CALL_INDIRECT.findall(line):
            if name not in types:
                raise ValueError(f"call_indirect of an unknown type {name}")
            indirect[current].add(types[name])
    for function, wanted in indirect.items():
        callees[function].update(name for name in table if kinds.get(name) in wanted)
    return callees, imports


def can_suspend(callees, suspending):
    """Every function from which one of `suspending` can be reached."""
    callers = defaultdict(set)
    for caller, called in callees.items():
        for callee in called:
            callers[callee].add(caller)
    found = set(suspending)
    queue = deque(suspending)
    while queue:
        for caller in callers[queue.popleft()]:
            if caller not in found:
                found.add(caller)
                queue.append(caller)
    return found


def readable(name):
    """A name as the names section has it (`\\28` for "(") made readable, as
    Asyncify's lists name functions."""
    data = bytearray()
    i = 0
    while i < len(name):
        if name[i] == "\\" and re.fullmatch(r"[0-9a-fA-F]{2}", name[i + 1:i + 3]):
            data.append(int(name[i + 1:i + 3], 16))
            i += 3
        else:
            data.extend(name[i].encode())
            i += 1
    return data.decode("utf-8", "replace")


def leb128(data, at):
    """An unsigned LEB128 number at `at`, and where it ends."""
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, at


def without_names(wasm):
    """The module without its names section (custom section "name"), every
    other byte as it was."""
    out = bytearray(wasm[:8])
    at = 8
    while at < len(wasm):
        start = at
        size, payload = leb128(wasm, at + 1)
        at = payload + size
        if wasm[start] == 0:
            length, name = leb128(wasm, payload)
            if wasm[name:name + length] == b"name":
                continue
        out += wasm[start:at]
    return bytes(out)


def output_of(command):
    for i, arg in enumerate(command):
        if arg == "-o" and i + 1 < len(command):
            return i + 1
    raise ValueError("no -o OUT in the link command")


def main(argv):
    command = argv[1:]
    if not command:
        sys.stderr.write(__doc__)
        return 2
    try:
        out = output_of(command)
    except ValueError as error:
        sys.stderr.write(f"asyncify_link: {error}\n")
        return 2
    work = os.path.abspath(os.path.splitext(os.path.basename(command[out]))[0] + ".asyncify")
    os.makedirs(work, exist_ok=True)
    probe = list(command)
    probe[out] = os.path.join(work, "probe.js")
    probe += ["-sASYNCIFY_IGNORE_INDIRECT=1", "-sASYNCIFY_ADVISE=1", "--profiling-funcs"]
    result = subprocess.run(probe, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        return result.returncode
    advice = result.stdout + result.stderr
    wat = subprocess.run([shutil.which("wasm-dis") or "wasm-dis", os.path.join(work, "probe.wasm")],
                         capture_output=True, text=True, check=True).stdout
    callees, imports = call_graph(wat)
    suspending = set(SUSPENDING_IMPORT.findall(advice)) & imports
    if not suspending:
        sys.stderr.write("asyncify_link: the probe names no suspending import\n")
        return 1
    found = can_suspend(callees, suspending) - imports
    # What Asyncify itself found through direct calls must be among them.
    missed = set(INSTRUMENTED.findall(advice)) - found
    if missed:
        sys.stderr.write("asyncify_link: the call graph misses " + ", ".join(sorted(missed)) + "\n")
        return 1
    # Straight to Asyncify as a list file (emcc's own list setting would
    # read "." in a name as a space): names joined by commas, which Asyncify
    # splits outside brackets only.
    listed = os.path.join(work, "only.txt")
    with open(listed, "w", encoding="utf-8") as f:
        f.write(",".join(readable(name) for name in sorted(found)))
    # The link keeps the names until Asyncify has read the list; they go
    # afterwards.
    result = subprocess.run(command + [
        "--profiling-funcs", f"-sBINARYEN_EXTRA_PASSES=--pass-arg=asyncify-onlylist@@{listed}"],
        capture_output=True, text=True)
    sys.stdout.write(result.stdout)
    sys.stderr.write(result.stderr)
    if result.returncode != 0:
        return result.returncode
    # A listed name Asyncify did not find would leave a function on the
    # stack uninstrumented.
    if "Asyncify onlylist contained" in result.stdout + result.stderr:
        sys.stderr.write("asyncify_link: the real link does not have the probe's functions\n")
        return 1
    wasm_path = os.path.splitext(command[out])[0] + ".wasm"
    with open(wasm_path, "rb") as f:
        wasm = f.read()
    with open(wasm_path, "wb") as f:
        f.write(without_names(wasm))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
