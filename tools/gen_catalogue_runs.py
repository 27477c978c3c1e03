#!/usr/bin/env python3
"""Generates the key runs of the catalogue's items from the game's factory rules file.

Usage: gen_catalogue_runs.py [FACTORY_RULES_INI] [--expansion AFTRMATH_INI] [--data CatalogueData.cpp]
                             [--output FILE] [--report]

Reads the hand-written catalogue entries (item entries and choice lists) from CatalogueData.cpp,
the key templates from catalogue_templates.py and the factory values from the rules file (by
default the game's own file, data/factory-rules.ini), and writes one row {id, "descriptor"} per
run member, sorted by id, for CatalogueData.cpp to include.
The expansion's items and its [Aftermath] section take their values from the expansion's file
(by default data/factory-rules-aftermath.ini).

Each factory value is written in the notation of its key's type:
  Choice       the id of the entry whose NAME matches, letter case ignored; a list of names such
               as an owner "soviet,allies" matches regardless of order ("Allies,Soviet")
  MultiChoice  the ids of the named entries joined by ","
  YesNo        "Y" or "N"; TrueFalse "T" or "F" (the game reads y, t or 1 as true)
  Percent      the number without its "%"
  Verses       " 100% 50% 60% 25% 25%": each percentage after one blank
  others       as written
A key the file leaves unset takes the template's fallback; a value with no matching choice gives
an empty default. --report lists on stderr how the defaults were found.
"""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue_templates as templates  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DATA = os.path.join(HERE, "..", "src", "core", "catalogue", "CatalogueData.cpp")
DEFAULT_RULES = os.path.join(HERE, "..", "data", "factory-rules.ini")
DEFAULT_EXPANSION = os.path.join(HERE, "..", "data", "factory-rules-aftermath.ini")

ROW = re.compile(r'\{\s*(\d+)\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {"n": "\n", "\\": "\\", '"': '"'}


def read_catalogue(path):
    """The rows {id, "text" ...} of a C++ table, adjacent literals joined."""
    with open(path, encoding="ascii") as source:
        code = source.read()
    entries = {}
    for match in ROW.finditer(code):
        text = "".join(LITERAL.findall(match.group(2)))
        text = re.sub(r"\\(.)", lambda m: ESCAPES[m.group(1)], text)
        entries[int(match.group(1))] = text
    return entries


def read_rules(path):
    """Sections of an INI file: name -> {key: value}, comments cut, blanks trimmed."""
    sections = {}
    current = None
    with open(path, encoding="latin-1") as source:
        for line in source.read().splitlines():
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("["):
                current = sections.setdefault(line[1:line.index("]")].strip().lower(), {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                current.setdefault(key.strip().lower(), value.split(";", 1)[0].strip())
    return sections


def number(text):
    match = re.match(r"\s*([+-]?\d+)", text)
    return int(match.group(1)) if match else 0


class Generator:
    def __init__(self, entries, rules, expansion_rules=None):
        self.entries = entries
        self.rules = rules
        self.expansion_rules = expansion_rules or {}
        self.rows = {}
        self.from_file = 0
        self.from_fallback = 0
        self.empty = 0
        self.unmatched = []  # (section, key, value)
        self.pinned = []  # (section, key, factory default, pinned default)
        self.unknown_keys = {}  # file keys no template names: key -> count

    def choices(self, first, last):
        ids = []
        entry_id = number(first)
        while entry_id in self.entries and self.entries[entry_id]:
            ids.append(entry_id)
            if last != "." and entry_id == number(last):
                break
            entry_id += 1
        return ids

    def choice_name(self, entry_id):
        return self.entries[entry_id].split("|", 1)[0].split("=", 1)[0]

    def find_choice(self, value, first, last):
        wanted = sorted(part.strip().lower() for part in value.split(","))
        for entry_id in self.choices(first, last):
            name = sorted(part.strip().lower() for part in self.choice_name(entry_id).split(","))
            if name == wanted:
                return entry_id
        return None

    def convert(self, section, key, code, f1, f2, value):
        """The factory value in the notation of the key's type, or None when it cannot be."""
        if code == "L":
            found = self.find_choice(value, f1, f2)
            return None if found is None else str(found)
        if code == "M":
            ids = [self.find_choice(name, f1, f2) for name in value.split(",")]
            return None if None in ids else ",".join(str(i) for i in ids)
        if code in "BT":
            truth = value[:1].lower()
            if truth not in ("y", "t", "1", "n", "f", "0"):
                return None
            yes, no = ("Y", "N") if code == "B" else ("T", "F")
            return yes if truth in ("y", "t", "1") else no
        if code == "P":
            return value[:-1].strip() if value.endswith("%") else value
        if code == "V":
            return "".join(" " + part.strip() for part in value.split(","))
        return value

    def template_of(self, group, item, expansion=False):
        _, _, _, keys, image_list, _ = group
        changes = templates.ITEM_CHANGES.get(item["section"], {})
        if group[0] in templates.CIVILIAN_GROUPS:
            changes = {**templates.CIVILIAN_TECH, **changes}
        if expansion:
            changes = templates.EXPANSION_ITEM_CHANGES.get(item["section"], {})
            changes = {**changes, "bounds": {**templates.EXPANSION_BOUNDS,
                                             **changes.get("bounds", {})}}
        result = []
        for name, help_id, code, f1, f2, fallback in keys + changes.get("extra", []):
            if name in changes.get("drop", []):
                continue
            if f1 == templates.IMAGE:
                f1, f2 = (str(bound) for bound in image_list)
            f1, f2 = changes.get("bounds", {}).get(name, (f1, f2))
            if fallback == templates.OWN_ID:
                own = item["id"]
                fallback = str(own) if own in self.choices(f1, f2) else ""
            result.append((name, help_id, code, f1, f2, fallback))
        if "order" in changes:
            by_name = {key[0]: key for key in result}
            result = [by_name[name] for name in changes["order"]]
        return result

    def item_run(self, group, item_id, expansion=False):
        text = self.entries[item_id]
        section = text.split("=", 1)[0].strip()
        first = number(text.split("|")[1])
        item = {"id": item_id, "section": section}
        rules = self.expansion_rules if expansion else self.rules
        values = rules.get(section.lower(), {})
        keys = self.template_of(group, item, expansion)
        names = {key[0].lower() for key in keys}
        for key in values:
            if key not in names:
                self.unknown_keys[key] = self.unknown_keys.get(key, 0) + 1
        note = templates.ITEM_CHANGES.get(section, {}).get("note", section) if group[5] else ""
        for index, (name, help_id, code, f1, f2, fallback) in enumerate(keys):
            default = self.default(section, name, code, f1, f2, values.get(name.lower()), fallback)
            pinned = templates.PINNED.get((section, name))
            if pinned is not None:
                if pinned != default:
                    self.pinned.append((section, name, default, pinned))
                default = pinned
            if not default:
                self.empty += 1
            reference = "~%d" % help_id + (" " + note if index == 0 and note else "")
            self.add(first + index, "%s%s|%s|%s;%s" % (code, f1, f2, default, reference), section)
        end = first + len(keys)
        return section, first, end

    def default(self, section, name, code, f1, f2, value, fallback):
        """The key's default in its type's notation: the file's value, else the fallback."""
        if value is None:
            if fallback:
                self.from_fallback += 1
            return fallback
        if value == "":
            return ""
        default = self.convert(section, name, code, f1, f2, value)
        if default is None:
            self.unmatched.append((section, name, value))
            return ""
        self.from_file += 1
        return default

    def flat_section(self, section, first, keys):
        """The descriptors of a section of the expansion's own, help text inline."""
        values = self.expansion_rules.get(section.lower(), {})
        names = {key[0].lower() for key in keys}
        for key in values:
            if key not in names:
                self.unknown_keys[key] = self.unknown_keys.get(key, 0) + 1
        for index, (name, code, f1, f2, fallback, help_text) in enumerate(keys):
            default = self.default(section, name, code, f1, f2, values.get(name.lower()), fallback)
            if not default:
                self.empty += 1
            self.add(first + index, "%s%s|%s|%s; %s" % (code, f1, f2, default, help_text), section)

    def add(self, entry_id, text, section):
        if entry_id in self.rows or entry_id in self.entries:
            raise SystemExit("id %d of %s is taken twice" % (entry_id, section))
        self.rows[entry_id] = (text, section)

    def run(self):
        blocks = []
        for group in templates.GROUPS:
            for item_id in range(group[1], group[2] + 1):
                if item_id in self.entries:
                    blocks.append(self.item_run(group, item_id))
        for group in templates.EXPANSION_GROUPS:
            for item_id in range(group[1], group[2] + 1):
                if item_id in self.entries:
                    blocks.append(self.item_run(group, item_id, expansion=True))
        self.flat_section(*templates.AFTERMATH_SECTION)
        for section, first, end in blocks:
            if end in self.rows or end in self.entries:
                raise SystemExit("the run of %s is not followed by a free id" % section)
        return blocks

    def write(self, out):
        out.write("// Generated by tools/gen_catalogue_runs.py from the game's factory rules file;\n")
        out.write("// change the generator or its templates and run it again rather than edit this.\n")
        previous = None
        for entry_id in sorted(self.rows):
            text, section = self.rows[entry_id]
            if section != previous:
                out.write("// %s\n" % section)
                previous = section
            out.write('{%d, "%s"},\n' % (entry_id, text.replace("\\", "\\\\").replace('"', '\\"')))

    def report(self, err):
        total = self.from_file + self.from_fallback + self.empty
        err.write("template keys: %d\n" % total)
        err.write("  default from the factory file: %d\n" % self.from_file)
        err.write("  default from the template's fallback: %d\n" % self.from_fallback)
        err.write("  empty default: %d\n" % self.empty)
        err.write("factory values without a matching choice entry:\n")
        for section, key, value in self.unmatched:
            err.write("  [%s] %s=%s\n" % (section, key, value))
        err.write("defaults fixed against the factory file:\n")
        for section, key, factory, pinned in self.pinned:
            err.write("  [%s] %s: factory gives %r, catalogue holds %r\n" %
                      (section, key, factory, pinned))
        err.write("factory keys no template names (ignored):\n")
        for key, count in sorted(self.unknown_keys.items()):
            err.write("  %s (%d items)\n" % (key, count))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("rules", nargs="?", default=DEFAULT_RULES,
                        help="the game's factory rules file (default: data/factory-rules.ini)")
    parser.add_argument("--expansion", default=DEFAULT_EXPANSION,
                        help="the expansion's factory rules file "
                             "(default: data/factory-rules-aftermath.ini)")
    parser.add_argument("--data", default=DEFAULT_DATA, help="CatalogueData.cpp to read from")
    parser.add_argument("--output", help="file to write (default: standard output)")
    parser.add_argument("--report", action="store_true", help="summary on standard error")
    args = parser.parse_args()

    generator = Generator(read_catalogue(args.data), read_rules(args.rules),
                          read_rules(args.expansion))
    generator.run()
    if args.output:
        with open(args.output, "w", encoding="ascii", newline="\n") as out:
            generator.write(out)
    else:
        generator.write(sys.stdout)
    if args.report:
        generator.report(sys.stderr)


if __name__ == "__main__":
    main()
