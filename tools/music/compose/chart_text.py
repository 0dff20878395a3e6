"""Reads and writes the two chart texts of the demo songs as one model: a list of divisions, each with
its tempo, lines per beat, delay (ms), scroll speed and rows of lane characters ('.', 'X', 'M', 'H', 'W').

    user step text (.step):   ":Format=1", ":Mode=S|D", then sections of ":BPM=", ":Delay=", ":Split=" and rows
    JSON chart source (.chart.json): {"lanes": n, "blocks": [{"divisions": [{"bpm", "split", "rows", ...}]}]}

A JSON block with several divisions (a random block) is read as its first division, with the others kept in
`alternatives`, so the viewer and the checks see the chart as its first arrangement plays.
"""
import json


class Division:
    def __init__(self, bpm, split, rows, delay=0.0, speed=1.0, ramp=False, alternatives=None, extra=None):
        self.bpm, self.split, self.rows = bpm, split, rows
        self.delay, self.speed, self.ramp = delay, speed, ramp
        self.alternatives = alternatives or []
        self.extra = extra or {}

    @property
    def ms_per_line(self):
        return 60000.0 / (self.bpm * self.split)


class Chart:
    def __init__(self, lanes, divisions):
        self.lanes, self.divisions = lanes, divisions

    def timed_rows(self):
        """(ms, division index, row index, row text) for every row, in play order."""
        t = 0.0
        for d, div in enumerate(self.divisions):
            t += div.delay
            for i, row in enumerate(div.rows):
                yield t + i * div.ms_per_line, d, i, row
            t += len(div.rows) * div.ms_per_line


def read_chart(path):
    if path.endswith(".chart.json"):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        divisions = []
        for block in doc["blocks"]:
            divs = block["divisions"]
            first = divs[0]
            known = {"bpm", "split", "rows", "delay", "speed", "speedRamp"}
            div = Division(first.get("bpm", 120), first.get("split", 2), list(first["rows"]), first.get("delay", 0),
                           first.get("speed", 1), first.get("speedRamp", False),
                           [list(d["rows"]) for d in divs[1:]],
                           dict({k: v for k, v in first.items() if k not in known},
                                **{"block": {k: v for k, v in block.items() if k != "divisions"}}))
            divisions.append(div)
        return Chart(doc["lanes"], divisions)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines[0].strip() != ":Format=1":
        raise ValueError("%s:1: not a user step" % path)
    lanes = 10 if lines[1].strip() == ":Mode=D" else 5
    divisions, head, rows = [], None, None
    for n, line in enumerate(lines[2:], start=3):
        line = line.strip()
        if not line:
            break
        if line.startswith(":"):
            if rows is not None:
                divisions.append(Division(head.get("BPM", 120), int(head.get("Split", 2)), rows, head.get("Delay", 0)))
                head, rows = None, None
            head = head or {}
            key, _, value = line[1:].partition("=")
            head[key] = float(value)
        else:
            if head is None:
                raise ValueError("%s:%d: a row before any header" % (path, n))
            if len(line) < lanes:
                raise ValueError("%s:%d: a row shorter than %d lanes" % (path, n, lanes))
            rows = (rows or []) + [line[:lanes]]
    if rows is not None:
        divisions.append(Division(head.get("BPM", 120), int(head.get("Split", 2)), rows, head.get("Delay", 0)))
    return Chart(lanes, divisions)


def number(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def write_step(chart, path):
    lines = [":Format=1", ":Mode=%s" % ("D" if chart.lanes == 10 else "S")]
    for div in chart.divisions:
        lines.append(":BPM=%s" % number(div.bpm))
        if div.delay:
            lines.append(":Delay=%s" % number(div.delay))
        lines.append(":Split=%d" % div.split)
        lines += div.rows
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_json(chart, path):
    """Blocks one per division; a division with alternatives becomes a random block of them all."""
    out = ['{ "lanes": %d,' % chart.lanes, '  "blocks": [']
    for b, div in enumerate(chart.divisions):
        head = dict(div.extra.get("block", {}))
        fields = {"bpm": round(div.bpm, 3), "split": div.split, "speed": div.speed}
        if div.ramp:
            fields["speedRamp"] = True
        if div.delay:
            fields["delay"] = round(div.delay, 3)
        fields.update({k: v for k, v in div.extra.items() if k != "block"})
        out.append("    { " + "".join('"%s": %s, ' % (k, json.dumps(v)) for k, v in head.items()) + '"divisions": [')
        arrangements = [div.rows] + div.alternatives
        for j, rows in enumerate(arrangements):
            out.append("      { %s," % ", ".join('"%s": %s' % (k, json.dumps(v)) for k, v in fields.items()))
            out.append('        "rows": [')
            out.append(",\n".join('          "%s"' % r for r in rows))
            out.append("        ] }%s" % ("," if j + 1 < len(arrangements) else ""))
        out.append("    ] }%s" % ("," if b + 1 < len(chart.divisions) else ""))
    out.append("  ] }")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def write_chart(chart, path):
    (write_json if path.endswith(".chart.json") else write_step)(chart, path)
