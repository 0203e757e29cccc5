#!/usr/bin/env python3
"""The busy window view: the Warehouse scene plus bench_render's 300 sprites
(one in five a 64-px character, one in ten tinted) and 50 labels, squeezed
from the level view's half-height of 12.5 to Warehouse's camera so they stay
in view around the player. Same generator and seed as bench/bench_render.cpp.

    bench/busy_scene.py assets OUT.json
"""
import copy
import json
import os
import re
import sys

assets, out = sys.argv[1], sys.argv[2]
text = re.sub(r'^\s*//.*$', '', open(os.path.join(assets, 'scenes/Warehouse.json')).read(), flags=re.M)
scene = json.loads(text)
objects = {o.get('id'): o for o in scene['objects']}
camera = objects['rig']['children'][0]['components'][0]
player = next(o['position'] for o in scene['objects'] if o.get('template', '').endswith('Player.json'))

seed = [12345]  # bench_render.cpp's generator


def nxt():
    seed[0] = (seed[0] * 1103515245 + 12345) & 0xFFFFFFFF
    return ((seed[0] >> 8) & 0xFFFF) / 65535.0


sprites = ['enemy/idle_0.png', 'props/bomb.png', 'props/glass_broken.png', 'effects/muzzleFlash.png',
           'props/objectiveArrow.png']
k = camera['orthographicSize'] / 12.5
busy = copy.deepcopy(scene)
busy['scene'] = 'WarehouseBusy'
for i in range(300):
    x, y = (nxt() - 0.5) * 22 * 1.7, (nxt() - 0.5) * 22
    angle = nxt() * 360
    nxt()  # the level view's spin speed
    tint = [0.6 + 0.4 * nxt(), 0.6 + 0.4 * nxt(), 0.6 + 0.4 * nxt(), 1] if i % 10 == 0 else [1, 1, 1, 1]
    busy['objects'].append({'id': 'busy%d' % i, 'position': [player[0] + x * k, player[1] + y * k],
                            'rotation': angle,
                            'components': [{'type': 'SpriteRenderer',
                                            'sprite': '@sprites/' + sprites[0 if i % 5 == 0 else 1 + i % 4],
                                            'color': tint, 'sortingOrder': 12}]})
for i in range(50):
    x, y = (nxt() - 0.5) * 40, (nxt() - 0.5) * 22
    busy['objects'].append({'id': 'label%d' % i, 'position': [player[0] + x * k, player[1] + y * k],
                            'components': [{'type': 'TextMesh', 'text': '+%d' % (100 * (i % 9 + 1)),
                                            'color': [1, 0.85, 0.2, 1], 'sortingOrder': 13}]})
with open(out, 'w') as f:
    json.dump(busy, f, indent=1)
