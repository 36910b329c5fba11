#!/usr/bin/env python3
"""The English translation is complete and current. lupdate, run over the
sources again as `update_translations` runs it, must find exactly the texts
translations/kestrin_en.ts holds: a text marked for translation since (tr(),
QT_TR_NOOP, KESTRIN_TR_NOOP, ...) and not yet collected fails, and so does one
the sources no longer have. Every text must have an English translation that
is not marked unfinished.

    translations_current_test.py <lupdate> <kestrin_en.ts> <file listing the sources>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

LUPDATE_OPTIONS = ["-no-obsolete", "-locations", "none",
                   "-tr-function-alias", "QT_TRANSLATE_NOOP+=KESTRIN_TR_NOOP"]


def messages(ts_path):
    """{(context, source): (translation, type)} of a .ts file."""
    found = {}
    for context in ElementTree.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            text = "".join(translation.itertext()) if translation is not None else ""
            kind = translation.get("type", "") if translation is not None else "missing"
            found[(name, message.findtext("source", ""))] = (text, kind)
    return found


def shown(key):
    context, source = key
    return f"  {context}: {source!r}"


def main():
    lupdate, ts_path, source_list = sys.argv[1:4]
    committed = messages(ts_path)
    problems = []
    if not committed:
        problems.append(f"{ts_path} holds no texts")
    untranslated = [key for key, (text, kind) in committed.items() if kind or not text.strip()]
    if untranslated:
        problems.append("texts without a finished English translation:\n" +
                        "\n".join(map(shown, sorted(untranslated))))

    scratch = tempfile.mkdtemp(prefix="kestrin_translations_")
    try:
        copy = os.path.join(scratch, os.path.basename(ts_path))
        shutil.copyfile(ts_path, copy)
        run = subprocess.run([lupdate, *LUPDATE_OPTIONS, "@" + source_list, "-ts", copy],
                             capture_output=True, text=True)
        if run.returncode != 0:
            problems.append("lupdate failed:\n" + run.stdout + run.stderr)
        else:
            collected = messages(copy)
            new = sorted(set(collected) - set(committed))
            gone = sorted(set(committed) - set(collected))
            if new:
                problems.append("texts in the sources that the translation lacks (run the "
                                "update_translations target and translate them):\n" +
                                "\n".join(map(shown, new)))
            if gone:
                problems.append("texts in the translation that the sources no longer have:\n" +
                                "\n".join(map(shown, gone)))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    if problems:
        print("FAIL:", "\n".join(problems))
        return 1
    print(f"the English translation covers all {len(committed)} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
