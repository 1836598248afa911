#!/usr/bin/env python3
"""Writes the game's English texts as a script for the page: the Russian
source of each text of the translation file mapped to its English."""
import json
import sys
import xml.etree.ElementTree as ET


def main(ts_file, out_file):
    texts = {}
    for context in ET.parse(ts_file).getroot().iter("context"):
        if context.findtext("name") != "Quarzel":
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            texts[message.findtext("source")] = translation.text or ""
    with open(out_file, "w", encoding="utf-8") as out:
        out.write("// Made by english_texts.py from the translation file.\n")
        out.write("var QuarzelEnglish = " + json.dumps(texts, ensure_ascii=False, indent=0) + ";\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
