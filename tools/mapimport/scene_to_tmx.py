#!/usr/bin/env python3
"""Writes a Tiled map (TMX) from a hand-written scene file, once, so a level
can move to Tiled; the map is then the level's source and scripts/import-maps
turns it back into the scene. The layout follows docs/tiled-maps.md: tilemap
objects become tile layers over assets/maps/tiles.tsx, the other objects go
into object layers by kind (spawns, weapons, enemies, props, zones, exits,
the rest), each enemy's patrol points into a route, and whatever has no
place on the map into JSON properties.

Usage: tools/mapimport/scene_to_tmx.py assets/scenes/Warehouse.json assets/maps/Warehouse.tmx
Then let Tiled write it in its own form, as saving it from the editor would
(keep the copy in assets/maps/: Tiled rewrites the tileset's path):
  QT_QPA_PLATFORM=offscreen tiled --export-map tmx assets/maps/Warehouse.tmx assets/maps/Saved.tmx
  mv assets/maps/Saved.tmx assets/maps/Warehouse.tmx
"""
import json, re, sys, os
from xml.sax.saxutils import escape, quoteattr

TILE = 32
WEAPONS = {"Pistol", "Rifle", "Shotgun", "Bat", "Knife"}
PROPS = {"Glass", "NukeBomb", "ActionTrigger"}


def strip_comments(text):
    out, i, in_str = [], 0, False
    while i < len(text):
        c = text[i]
        if in_str:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1]); i += 1
            elif c == '"':
                in_str = False
        elif c == '"':
            in_str = True; out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def header_comment(text):
    lines = []
    for line in text.splitlines():
        if not line.startswith("//"):
            break
        lines.append(line[2:].strip())
    return "\n".join(lines)


def template_name(o):
    t = o.get("template", "")
    m = re.fullmatch(r"@templates/(\w+)\.json", t)
    return m.group(1) if m else ""


def component_types(o):
    return [c.get("type") for c in o.get("components", [])]


def kind(o):
    if "Tilemap" in component_types(o):
        return "tiles"
    t = template_name(o)
    if t in WEAPONS:
        return "Weapons"
    if t == "Enemy":
        return "Enemies"
    if t in PROPS or (o.get("layer") == "Zone" and component_types(o) == ["BoxCollider2D"]):
        return "Props"
    if "DialogCollider" in component_types(o):
        return "Zones"
    if "FloorEndCollider" in component_types(o):
        return "Exits"
    if o.get("id", "").startswith("spawn") and not t and "components" not in o:
        return "Spawns"
    if "position" not in o:
        return "Level"
    return "Scene"


def to_json(value, indent=""):
    """JSON text for a property: each value on one line when short, else
    its members indented one per line."""
    text = json.dumps(value, ensure_ascii=False)
    if len(text) <= 72 or not isinstance(value, (list, dict)) or not value:
        return text
    inner = indent + " "
    if isinstance(value, list):
        items = [inner + to_json(v, inner) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + indent + "]"
    items = [inner + json.dumps(k, ensure_ascii=False) + ": " + to_json(v, inner) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + indent + "}"


def num(v):
    v = round(v, 4)
    return str(int(v)) if v == int(v) else repr(v)


class Writer:
    def __init__(self, scene, comment, height):
        self.scene, self.comment, self.height = scene, comment, height
        self.next_id = 1
        self.ids = {}  # scene id -> Tiled object id
        self.routes = []

    def px(self, x, y):
        return x * TILE, (self.height - y) * TILE

    def prop(self, name, value):
        if isinstance(value, bool):
            return (name, "bool", "true" if value else "false")
        if isinstance(value, int):
            return (name, "int", str(value))
        if isinstance(value, float):
            return (name, "float", num(value))
        if isinstance(value, str):
            if re.fullmatch(r"#\w+", value) and value[1:] in self.ids:
                return (name, "object", str(self.ids[value[1:]]))
            return (name, "string", value)
        return ("json:" + name, "string", to_json(value))

    def object_props(self, o, skip_size=False):
        props = []
        for key in ("template", "name", "tag", "layer"):
            if key in o:
                props.append((key, "string", o[key]))
        if "active" in o:
            props.append(self.prop("active", o["active"]))
        pos = o.get("position")
        if pos is None:
            props.append(("placed", "bool", "false"))
        elif len(pos) > 2:
            props.append(self.prop("z", pos[2]))
        if "rotation" in o:
            props.append(self.prop("rotation", o["rotation"]))
        if "scale" in o:
            props.append(("json:scale", "string", to_json(o["scale"])))
        for key, fields in o.get("set", {}).items():
            for field, value in fields.items():
                if skip_size and key == "BoxCollider2D" and field == "size":
                    continue
                if key == "Enemy" and field == "patroolPoints":
                    props.append(("set.Enemy.patroolPoints", "object", str(self.route(o, value))))
                    continue
                props.append(self.prop("set." + key + "." + field, value))
        if "components" in o:
            props.append(("json:components", "string", to_json(o["components"])))
        if "children" in o:
            props.append(("json:children", "string", to_json(o["children"])))
        return props

    def route(self, o, points):
        rid = self.new_id()
        self.routes.append((rid, o["id"] + "Route", points))
        return rid

    def new_id(self):
        i = self.next_id
        self.next_id += 1
        return i

    def box_size(self, o):
        size = o.get("set", {}).get("BoxCollider2D", {}).get("size")
        if size is not None:
            return size, None
        for c in o.get("components", []):
            if c.get("type") == "BoxCollider2D" and "size" in c:
                return c["size"], c
        return None, None


def props_xml(props, indent):
    if not props:
        return ""
    pad = " " * indent
    out = [pad + "<properties>"]
    for name, typ, value in props:
        t = "" if typ == "string" else f" type={quoteattr(typ)}"
        if "\n" in value:
            out.append(f"{pad} <property name={quoteattr(name)}{t}>{escape(value)}</property>")
        else:
            out.append(f"{pad} <property name={quoteattr(name)}{t} value={quoteattr(value)}/>")
    out.append(pad + "</properties>")
    return "\n".join(out) + "\n"


def main(src, dst):
    text = open(src, encoding="utf-8").read()
    scene = json.loads(strip_comments(text))
    objects = scene["objects"]
    tilemaps = [o for o in objects if kind(o) == "tiles"]
    rows0 = tilemaps[0]["components"][0]["rows"]
    width, height = max(len(r) for r in rows0), len(rows0)
    w = Writer(scene, header_comment(text), height)
    tiles = ["floor_wood", "floor_concrete", "floor_tiles", "wall"]

    # Object ids first, so references can point forward.
    groups = []
    for o in objects:
        k = kind(o)
        if k == "Scene":
            k = "Backdrop" if not any(kind(p) == "tiles" for p in objects[: objects.index(o)]) else "Player"
        if groups and groups[-1][0] == k and k != "tiles":
            groups[-1][1].append(o)
        else:
            groups.append([k, [o]])
    layer_ids = {}
    for k, group in groups:
        if k == "tiles":
            continue
        for o in group:
            oid = w.new_id()
            if "id" in o:
                w.ids[o["id"]] = oid
            o["_tiled"] = oid

    layers = []
    lid = 1
    for k, group in groups:
        if k == "tiles":
            o = group[0]
            tm = o["components"][0]
            legend = {e["symbol"]: tiles.index(os.path.splitext(os.path.basename(e["sprite"]))[0]) + 1
                      for e in tm["legend"]}
            data = []
            for r in tm["rows"]:
                data.append(",".join(str(legend.get(c, 0)) for c in r.ljust(width)))
            props = [(p[0], p[1], p[2]) for p in w.object_props({k2: v for k2, v in o.items() if k2 not in ("id", "components")})]
            props = [p for p in props if p[0] != "placed"]
            for field, value in tm.items():
                if field in ("type", "rows", "legend"):
                    continue
                n, t, v = w.prop("tilemap." + field, value)
                props.append((n, t, v))
            if len(o["components"]) > 1:
                props.append(("json:components", "string", to_json(o["components"][1:])))
            layers.append(f' <layer id="{lid}" name={quoteattr(o["id"])} width="{width}" height="{height}">\n'
                          + props_xml(sorted(props), 2)
                          + '  <data encoding="csv">\n' + ",\n".join(data) + "\n  </data>\n </layer>\n")
            lid += 1
            continue
        body, all_props = [], []
        for o in group:
            size, comp = w.box_size(o)
            if comp is not None:
                o = json.loads(json.dumps(o))
                for c in o["components"]:
                    if c.get("type") == "BoxCollider2D":
                        del c["size"]
                        break
            props = w.object_props(o, skip_size=size is not None)
            all_props.append((o, size, props))
        # Properties every object of the layer shares become the layer's defaults.
        shared = set(all_props[0][2]) if len(all_props) > 1 else set()
        for _, _, props in all_props[1:]:
            shared &= set(props)
        shared = {p for p in shared if not p[0].startswith("json:")}
        for o, size, props in all_props:
            own = sorted(p for p in props if p not in shared)
            name = f' name={quoteattr(o["id"])}' if "id" in o else ""
            if "position" in o:
                x, y = w.px(o["position"][0], o["position"][1])
            else:  # unplaced: a column right of the map, where the designer finds it
                x, y = (width + 2) * TILE, (2 + 2 * len(body)) * TILE
            if size is not None:
                sw, sh = size[0] * TILE, size[1] * TILE
                geo = f' x="{num(x - sw / 2)}" y="{num(y - sh / 2)}" width="{num(sw)}" height="{num(sh)}"'
                tail = ""
            else:
                geo = f' x="{num(x)}" y="{num(y)}"'
                tail = "   <point/>\n"
            inner = props_xml(own, 3) + tail
            body.append(f'  <object id="{o["_tiled"]}"{name}{geo}>\n{inner}  </object>\n')
        layer_props = sorted(shared)
        layers.append(f' <objectgroup id="{lid}" name="{k}">\n' + props_xml(layer_props, 2) + "".join(body) + " </objectgroup>\n")
        lid += 1

    body = []
    for rid, name, points in w.routes:
        x0, y0 = w.px(points[0][0], points[0][1])
        if len(points) == 1:
            body.append(f'  <object id="{rid}" name={quoteattr(name)} x="{num(x0)}" y="{num(y0)}">\n   <point/>\n  </object>\n')
        else:
            pts = " ".join(f"{num(w.px(p[0], p[1])[0] - x0)},{num(w.px(p[0], p[1])[1] - y0)}" for p in points)
            body.append(f'  <object id="{rid}" name={quoteattr(name)} x="{num(x0)}" y="{num(y0)}">\n'
                        f'   <polyline points="{pts}"/>\n  </object>\n')
    layers.append(f' <objectgroup id="{lid}" name="Routes">\n'
                  + props_xml([("routes", "bool", "true")], 2) + "".join(body) + " </objectgroup>\n")
    lid += 1

    map_props = [("scene", "string", scene["scene"])]
    if w.comment:
        map_props.append(("comment", "string", w.comment))
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
           f'width="{width}" height="{height}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
           f'nextlayerid="{lid}" nextobjectid="{w.next_id}">\n',
           props_xml(map_props, 1),
           ' <tileset firstgid="1" source="tiles.tsx"/>\n']
    out += layers
    out.append("</map>\n")
    with open(dst, "w", encoding="utf-8") as f:
        f.write("".join(out))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
