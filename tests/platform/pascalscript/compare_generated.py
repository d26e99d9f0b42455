#!/usr/bin/env python3
"""Generates random script programs, runs each through the reference engine's runner and
ours, and counts how many agree (exit code, standard error, standard output; the byte-code
position of a run error is masked, as the script tests do).

usage: compare_generated.py [--count N] [--seed S] [--keep DIR] [--show N]
The runners are $PSRUN (default /tmp/psref-build/psrun) and $ORVEL_PSRUN (default
build/bin/orvel-psrun of the source tree). --keep writes every differing program there.
Differences that are deliberate are listed in DELIBERATE below, with the reason.
"""
import argparse
import collections
import os
import random
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PSRUN = os.environ.get("PSRUN", "/tmp/psref-build/psrun")
ORVEL_PSRUN = os.environ.get("ORVEL_PSRUN", os.path.join(HERE, "../../../build/bin/orvel-psrun"))



def reference_crashed(program, ref, ours):
    return ref[0] == 217 and b"An unhandled exception occurred" in ref[1]


FLOAT_ERROR = re.compile(rb"^(E: Floating point overflow|E: Invalid floating point operation|Math error at .*)$")
MATH_ERROR_PLACE = re.compile(rb"^Math error at .*\((\d+):(\d+)\)$")


def single_overflow_deferred(program, ref, ours):
    """Ours stops on a float error where the reference goes on without it, or stops later, in
    a program storing into a Single."""
    if "sg :=" not in program:
        return False
    mine, theirs = ours[2].split(b"\r\n"), ref[2].split(b"\r\n")
    for n, line in enumerate(mine):
        line, other = line.rstrip(b"\n"), (theirs[n] if n < len(theirs) else b"").rstrip(b"\n")
        if line == other:
            continue
        if not FLOAT_ERROR.match(line):
            return False
        here, there = MATH_ERROR_PLACE.match(line), MATH_ERROR_PLACE.match(other)
        if here and there:
            return tuple(map(int, there.groups())) > tuple(map(int, here.groups()))
        return not FLOAT_ERROR.match(other)
    return False


FLOAT_SUMMARY = re.compile(rb"^-?\d+\.\d{12}( -?\d+\.\d{12}){3}$")


def failed_store_keeps_value(program, ref, ours):
    """The same exception was handled in both, and only the closing line of the float
    variables differs: the reference had stored part of the failed value."""
    mine, theirs = ours[2].split(b"\r\n"), ref[2].split(b"\r\n")
    if ref[0] != ours[0] or len(mine) != len(theirs):
        return False
    differing = [n for n in range(len(mine)) if mine[n] != theirs[n]]
    return (all(FLOAT_SUMMARY.match(mine[n]) for n in differing)
            and any(line.startswith(b"E: ") for line in mine[:differing[0]]))


def division_named_invalid(program, ref, ours):
    """Only the name of a float division by zero differs: the reference names it an invalid
    operation while its floating-point unit still holds the inexact flag of an earlier Single or
    Double result."""
    mine, theirs = ours[2].split(b"\r\n"), ref[2].split(b"\r\n")
    if ref[0] != ours[0] or len(mine) != len(theirs):
        return False
    renamed = [(m.replace(b"Floating point division by zero", b"Invalid floating point operation")
                .replace(b"divide by Zero at ", b"Math error at "), t) for m, t in zip(mine, theirs) if m != t]
    return all(m == t for m, t in renamed)


CAUGHT_FLOAT_ERROR = re.compile(rb"^E: (Floating point|Invalid floating point)")


def caught_float_error_raised_again(program, ref, ours):
    """The script caught a float error and went on; the reference stops later with a Math error
    at a float or Currency store, raised from the flag its floating-point unit kept."""
    mine, theirs = ours[2].split(b"\r\n"), ref[2].split(b"\r\n")
    if ours[0] != 0 or ref[0] == 0:
        return False
    n = next((n for n, (m, t) in enumerate(zip(mine, theirs)) if m != t), min(len(mine), len(theirs)))
    return (n < len(theirs) and theirs[n].startswith(b"Math error at ")
            and any(CAUGHT_FLOAT_ERROR.match(line) for line in mine[:n]))


# Where a predicate on (program text, reference result, our result) holds, ours is expected to
# differ, for the reason given.
DELIBERATE = [
    ("the reference's floating-point unit raises an overflow at a later instruction, outside the "
     "script's handlers, and the reference runner crashes", reference_crashed),
    ("a Single store that overflows is an error at the store here; the reference raises it at "
     "its next floating-point instruction, or never", single_overflow_deferred),
    ("a float assignment that fails leaves its variable as it was here; the reference has "
     "already stored part of the value in it", failed_store_keeps_value),
    ("a float division by zero is named so here; the reference names it an invalid operation "
     "after an inexact Single or Double result, by a flag its floating-point unit keeps",
     division_named_invalid),
    ("a float error the script has caught is over here; the reference raises it again at a later "
     "float or Currency store, from the flag its floating-point unit kept", caught_float_error_raised_again),
]

INT_VARS = ["i", "j", "k"]
SMALL_VARS = ["b", "w", "c", "i64"]
FLOAT_VARS = ["d", "e", "sg", "cu"]
STR_VARS = ["s", "t"]


class Generator:
    def __init__(self, rnd):
        self.r = rnd

    def pick(self, items):
        return self.r.choice(items)

    def sign(self):
        return self.pick(["", "", "", "-", "+", "- -"])

    def int_expr(self, depth=0):
        r = self.r.random()
        if depth > 2 or r < 0.3:
            return self.pick([str(self.r.randint(0, 20)), str(self.r.randint(-5, 100000)), self.pick(INT_VARS),
                              self.pick(SMALL_VARS), "$" + format(self.r.randint(0, 255), "X")])
        if r < 0.65:
            op = self.pick(["+", "-", "*", "div", "mod", "and", "or", "xor", "shl", "shr"])
            right = self.int_expr(depth + 1)
            if op in ("shl", "shr"):
                right = str(self.r.randint(0, 8))
            return "%s %s %s%s" % (self.int_expr(depth + 1), op, self.sign(), right)
        if r < 0.75:
            return "(%s)" % self.int_expr(depth + 1)
        return self.pick([
            "Length(%s)" % self.str_expr(depth + 1),
            "Ord(%s)" % self.pick(["'A'", "True", "ch"]),
            "Round(%s)" % self.float_expr(depth + 1),
            "Trunc(%s)" % self.float_expr(depth + 1),
            "Pos('a', %s)" % self.str_expr(depth + 1),
            "StrToIntDef(%s, -1)" % self.str_expr(depth + 1),
            "High(fa)", "Low(fa)", "Length(arr)", "Sqr(%s)" % self.pick(INT_VARS),
            "Succ(%s)" % self.pick(INT_VARS), "Pred(%s)" % self.pick(INT_VARS),
            "fa[%d]" % self.r.randint(0, 4), "Twice(%s)" % self.int_expr(depth + 1),
        ])

    def float_expr(self, depth=0):
        r = self.r.random()
        if depth > 2 or r < 0.35:
            return self.pick(["%.3f" % self.r.uniform(-100, 100), self.pick(FLOAT_VARS), self.pick(INT_VARS),
                              "1e%d" % self.r.randint(-8, 40), "0.5", "%d.25" % self.r.randint(0, 9)])
        if r < 0.75:
            op = self.pick(["+", "-", "*", "/"])
            return "%s %s %s%s" % (self.float_expr(depth + 1), op, self.sign(), self.float_expr(depth + 1))
        return self.pick([
            "(%s)" % self.float_expr(depth + 1),
            "Abs(%s)" % self.float_expr(depth + 1),
            "Int(%s)" % self.float_expr(depth + 1),
            "StrToFloat(%s)" % self.pick(["'1.5'", "'2e3'", "'-0.25'", "'x'", "FloatToStr(d)"]),
        ])

    def str_expr(self, depth=0):
        r = self.r.random()
        if depth > 2 or r < 0.35:
            return self.pick(["'abc'", "'Ciao mondo'", "''", "' a b '", self.pick(STR_VARS), "'12'", "ch"])
        if r < 0.55:
            return "%s + %s" % (self.str_expr(depth + 1), self.str_expr(depth + 1))
        return self.pick([
            "IntToStr(%s)" % self.int_expr(depth + 1),
            "FloatToStr(%s)" % self.float_expr(depth + 1),
            "Copy(%s, %d, %d)" % (self.str_expr(depth + 1), self.r.randint(0, 4), self.r.randint(0, 5)),
            "UpperCase(%s)" % self.str_expr(depth + 1),
            "LowerCase(%s)" % self.str_expr(depth + 1),
            "Trim(%s)" % self.str_expr(depth + 1),
            "StringOfChar('x', %d)" % self.r.randint(0, 5),
            "Chr(%d)" % self.r.randint(65, 90),
            "sl.Text", "sl.CommaText",
        ])

    def bool_expr(self, depth=0):
        r = self.r.random()
        if depth > 1 or r < 0.5:
            op = self.pick(["=", "<>", "<", ">", "<=", ">="])
            if self.r.random() < 0.7:
                return "%s %s %s" % (self.int_expr(depth + 1), op, self.int_expr(depth + 1))
            return "%s %s %s" % (self.str_expr(depth + 1), op, self.pick(STR_VARS))
        op = self.pick(["and", "or", "xor"])
        return "(%s) %s (%s)" % (self.bool_expr(depth + 1), op, self.bool_expr(depth + 1))

    def statement(self, depth=0):
        r = self.r.random()
        if depth > 1 or r < 0.45:
            kind = self.r.randint(0, 6)
            if kind == 0:
                return "%s := %s;" % (self.pick(INT_VARS + SMALL_VARS), self.int_expr())
            if kind == 1:
                return "%s := %s;" % (self.pick(FLOAT_VARS), self.float_expr())
            if kind == 2:
                return "%s := %s;" % (self.pick(STR_VARS), self.str_expr())
            if kind == 3:
                return "Print(%s);" % self.str_expr()
            if kind == 4:
                return "v := %s; Print(v);" % self.pick([self.int_expr(), self.str_expr(), self.float_expr()])
            if kind == 5:
                return self.pick(["Inc(%s);", "Dec(%s, 2);", "sl.Add(IntToStr(%s));", "fa[%s mod 5] := 1;",
                                  "SetLength(arr, %s and 3);"]) % self.pick(INT_VARS)
            return "Print(IntToStr(%s));" % self.int_expr()
        if r < 0.6:
            return "if %s then begin %s end else begin %s end;" % (
                self.bool_expr(), self.statement(depth + 1), self.statement(depth + 1))
        if r < 0.7:
            return "for %s := %d to %d do begin %s end;" % (
                self.pick(["i", "j"]), self.r.randint(-2, 2), self.r.randint(0, 5), self.statement(depth + 1))
        if r < 0.78:
            return "case %s of %d: begin %s end; %d..%d: begin %s end; else %s end;" % (
                self.pick(INT_VARS), self.r.randint(0, 3), self.statement(depth + 1), self.r.randint(4, 6),
                self.r.randint(7, 50), self.statement(depth + 1), self.statement(depth + 1))
        if r < 0.9:
            return "try %s %s except Print('E: ' + ExceptionParam); end;" % (
                self.statement(depth + 1), self.statement(depth + 1))
        return "k := 0; while k < %d do begin k := k + 1; %s end;" % (self.r.randint(0, 4), self.statement(depth + 1))

    def program(self):
        lines = [
            "var i, j, k: Integer; b: Byte; w: Word; c: Cardinal; i64: Int64;",
            "  d: Double; e: Extended; sg: Single; cu: Currency; s, t: string; ch: Char; v: Variant;",
            "  arr: array of Integer; fa: array[0..4] of Integer; sl: TStringList;",
            "function Twice(n: Integer): Integer; begin Result := n * 2; end;",
            "begin",
            "  sl := TStringList.Create;",
            "  i := %d; j := %d; k := %d; b := %d; w := %d; c := %d; i64 := %d;" % (
                self.r.randint(-9, 9), self.r.randint(0, 99), self.r.randint(1, 5), self.r.randint(0, 255),
                self.r.randint(0, 65535), self.r.randint(0, 1000), self.r.randint(-10 ** 6, 10 ** 6)),
            "  d := %.2f; e := %.3f; sg := %.1f; cu := %.2f; s := 'abc'; t := 'Z'; ch := 'q';" % (
                self.r.uniform(-9, 9), self.r.uniform(-9, 9), self.r.uniform(-9, 9), self.r.uniform(-9, 9)),
        ]
        for _ in range(self.r.randint(3, 9)):
            lines.append("  " + self.statement())
        lines.append("  Print(IntToStr(i) + ' ' + IntToStr(j) + ' ' + IntToStr(b) + ' ' + IntToStr(w) + ' '"
                     " + IntToStr(c) + ' ' + IntToStr(i64));")
        lines.append("  Print(FloatToStr(d) + ' ' + FloatToStr(e) + ' ' + FloatToStr(sg) + ' ' + FloatToStr(cu));")
        lines.append("  Print(s + '|' + t + '|' + sl.Text);")
        lines.append("  sl.Free;")
        lines.append("end.")
        return "\n".join(lines) + "\n"


def run(runner, path):
    try:
        p = subprocess.run([runner, "--rowcol", path], capture_output=True, timeout=10)
        return p.returncode, p.stderr, p.stdout
    except subprocess.TimeoutExpired:
        return 124, b"", b""


def masked(result):
    code, err, out = result
    if code == 3:
        out = re.sub(rb" at (\d+)\.\d+( \(\d+:\d+\))?\n$", rb" at \1.#\2\n", out)
    return code, err, out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep")
    parser.add_argument("--show", type=int, default=5)
    args = parser.parse_args()
    rnd = random.Random(args.seed)
    gen = Generator(rnd)
    path = "/tmp/compare_generated_%d.pas" % os.getpid()
    same = 0
    reasons = collections.Counter()
    shown = 0
    for n in range(args.count):
        text = gen.program()
        with open(path, "w") as f:
            f.write(text)
        ref = masked(run(PSRUN, path))
        ours = masked(run(ORVEL_PSRUN, path))
        if ref == ours:
            same += 1
            continue
        reason = next((why for why, applies in DELIBERATE if applies(text, ref, ours)), None)
        if reason:
            reasons[reason] += 1
            continue
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            with open(os.path.join(args.keep, "p%05d.pas" % n), "w") as f:
                f.write(text)
        if shown < args.show:
            shown += 1
            print("---- program %d\nreference: %r\nours:      %r" % (n, ref, ours))
    os.unlink(path)
    deliberate = sum(reasons.values())
    for reason, count in reasons.most_common():
        print("%d deliberately: %s" % (count, reason))
    print("%d programs: %d agree, %d differ deliberately, %d differ (%.1f %% agree)" % (
        args.count, same, deliberate, args.count - same - deliberate, 100.0 * (same + deliberate) / args.count))


if __name__ == "__main__":
    sys.exit(main())
