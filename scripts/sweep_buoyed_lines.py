#!/usr/bin/env python3
"""Random buoyed lines through SINGLE LINE COMPUTATION (`pelhor -L`, no shell), to see what a change to
the line statics moves. Each line (2-4 segments of chain, wire or rope, 1-2 buoys, sometimes a clump, 40
to 1500 m of water, level or sloped bed, with or without friction) runs in still water, 0.01, 0.5 and
1 m/s in its plane from the fairlead towards the anchor, 1 m/s the other way and 1 m/s at 45 degrees:
the table the computation starts with, COMPUTATION OF LINE DATA by distance at five distances (0.5 m out
from the first row and between the first five rows) and the 12-row CHARACTERISTICS table.

usage: sweep_buoyed_lines.py gen N SEED CASES.json PELHOR   the lines and the distances (from PELHOR's tables)
       sweep_buoyed_lines.py run PELHOR CASES.json OUT.json  every case run; J=n runs n at once (default 3)
       sweep_buoyed_lines.py diff A.json B.json              every printed figure that differs, and the times
       sweep_buoyed_lines.py faint CASES.json OUT.json PELHOR the still-water distances in 0.01 m/s in the
                                                             plane both ways and across it: each within 0.05 kN
                                                             + 2e-5 T of still water
       sweep_buoyed_lines.py trip CASES.json OUT.json PELHOR  in 0.5 and 1 m/s (in the plane both ways and
                                                             at 45 deg) each distance's answer asked again
                                                             by its tension (and 0.005 kN either side): the
                                                             same distance, anchor tension and length on the
                                                             bed within what the printed digits allow; a
                                                             distance coming back elsewhere asked by distance
                                                             (a second line of that tension, or a fault); and
                                                             the distances with 40/80 elements: within 0.05 kN
                                                             + 2e-5 T of 2/3 elements. LINES=a,b (0-based)
                                                             takes some lines only
Scratch folders go under $TMPDIR (default /tmp).
"""
import json, math, os, random, re, subprocess, sys, tempfile, shutil, time
from concurrent.futures import ThreadPoolExecutor

MATS = {  # name: (dia, emod, emfact, uwiw, watfac, cdn, cdl)
    'chain': (0.10, 1.0e8, 1.0, 1.60, 0.87, 2.4, 1.15),
    'wire': (0.08, 1.0e8, 1.0, 0.30, 0.80, 1.2, 0.10),
    'rope': (0.15, 4.0e6, 1.0, 0.05, 0.20, 1.2, 0.10),
}

def gen_line(rng):
    nseg = rng.randint(2, 4)
    depth = rng.uniform(40, 1500)
    fairlead = rng.uniform(5, 25)
    slope = 0.0 if rng.random() < 0.35 else rng.uniform(-5, 5)
    fric = 0.0 if rng.random() < 0.4 else rng.uniform(0.2, 1.0)
    segs = []
    total = depth * rng.uniform(1.6, 3.5)
    fr = [rng.uniform(0.5, 1.5) for _ in range(nseg)]
    for k in range(nseg):
        mat = rng.choice(['chain', 'chain', 'wire', 'rope'] if k == 0 else ['chain', 'wire', 'rope'])
        segs.append({'mat': mat, 'len': round(total * fr[k] / sum(fr), 1), 'buoy': 0})
    joints = list(range(1, nseg))  # segment index k (0-based) >=1 has a buoy at its lower end
    nb = min(len(joints), rng.randint(1, 2))
    buoys = []
    for j in sorted(rng.sample(joints, nb)):
        # lift: enough to lift some of the line
        wbelow = sum(MATS[s['mat']][3] * s['len'] for s in segs[:j])
        buoys.append((j, -round(rng.uniform(0.15, 0.7) * wbelow + 1.0, 1)))
    if rng.random() < 0.3:
        free = [j for j in joints if j not in [b[0] for b in buoys]]
        if free:
            j = rng.choice(free)
            buoys.append((j, round(rng.uniform(5, 50), 1)))
    buoys.sort()
    return {'depth': round(depth, 2), 'fairlead': round(fairlead, 2), 'slope': round(slope, 2),
            'fric': round(fric, 2), 'segs': segs, 'buoys': buoys}

def system_text(line, nel=(2, 3), rows=12):
    segs = line['segs']
    bnum = {}
    for i, (j, f) in enumerate(line['buoys']):
        bnum[j] = i + 1
    t = ("' Sweep line\nVESSEL POSITION\nSweep line\n   0.0  0.0  0.0  0.0\nLINE DATA\n"
         "     1      1      1      0      1\n   0.0          0.0\n   0.0   1500.0   0.0\n"
         "LINE CHARACTERISTIC DATA\n     1\n")
    t += f"     2     {rows}      1\n     {len(segs)}      1      1\n"
    t += f"   {line['slope']}   {line['fairlead']}   {line['depth']}   20000.0   {line['fric']}\n"
    for k, s in enumerate(segs):
        t += f"     {k+1}      0   {nel[k % 2]}      {bnum.get(k, 0)}    {s['len']}     1    20000.0      2\n"
    for k, s in enumerate(segs):
        d, e, ef, w, wf, cn, cl = MATS[s['mat']]
        t += f"   {k+1}  {d}  {e}    {ef}   {w}      {wf}     {cn}      {cl}\n"
    if line['buoys']:
        for i, (j, f) in enumerate(line['buoys']):
            t += f"BUOY DATA\n     {i+1}     1    1\n   0.0    {f}\n   1.0    1.0\n"
    t += "END\n"
    return t

def answers(current, distances, table):
    return answers_asking(current, [('2', f"{d:.2f}") for d in distances], table)

# asks: COMPUTATION OF LINE DATA's (option, value) in turn: ('1', tension) or ('2', distance), as typed.
def answers_asking(current, asks, table):
    a = ["@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sweep", "/", "READ SYSTEM", "MOORING SYSTEM", "line.pel", "0"]
    if current:
        sp, dr = current
        a += ["DEFINE ENVIRONMENT", "Current", str(sp), str(dr), "1", f"0 {sp} {dr}", "Return", "n"]
    a += ["SINGLE LINE COMPUTATION", "/", "/"]
    for option, v in asks:
        a += ["COMPUTATION OF LINE DATA", option, v, "YES", "NO", "NO", "NO", "Return"]
    if table:
        a += ["CHARACTERISTICS", "YES", "YES", "NO", "NO"]
    a += ["Terminate"]
    return "\n".join(a) + "\n"

HEAD = "* COMPUTATION OF LINE DATA (CAT - analysis) *"
LABELS = {'T': 'Line tension', 'TA': 'Tension at anchor', 'LB': 'Length on seabed', 'X': 'Horizontal distance to anchor'}

def parse(report, n):
    blocks, cur = [], None
    for ln in report:
        if HEAD in ln:
            cur = {}
            blocks.append(cur)
            continue
        if cur is not None:
            for k, lab in LABELS.items():
                if ln.startswith("         " + lab) and ':' in ln and k not in cur:
                    try:
                        cur[k] = float(ln.split(':', 1)[1].split()[0])
                    except Exception:
                        pass
    rows = []
    for i, ln in enumerate(report):
        if "* LINE CHARACTERISTICS OF LINE NUMBER:" in ln:
            for l2 in report[i + 6:]:
                try:
                    v = [float(x) for x in l2.split()]
                except ValueError:
                    break
                if len(v) != 7:
                    break
                rows.append(v)
            break
    return blocks, rows

def run_one(binary, line, current, distances, table, nel=(2, 3), timeout=300):
    st, el, rep, lis = run_deck(binary, line, answers(current, distances, table), nel, timeout)
    blocks, rows = parse(rep, len(distances))
    nolines = lis.count('NO LINE CONFIGURATION')
    return {'status': st, 'time': round(el, 2), 'points': blocks, 'rows': rows, 'noline': nolines}

# One run of the line with the answers `inp`: its exit status (124 at the time limit), wall time, the
# report's lines and the listing.
def run_deck(binary, line, inp, nel=(2, 3), timeout=300):
    d = tempfile.mkdtemp(prefix='sweep')
    try:
        open(os.path.join(d, 'line.pel'), 'w').write(system_text(line, nel))
        open(os.path.join(d, 'PELHOR.INP'), 'w').write(inp)
        home = os.path.join(d, 'home'); os.mkdir(home)
        env = dict(os.environ, PELHOR_HOME=home); env.pop('PELHOR_INI_DIR', None)

        t0 = time.time()
        try:
            p = subprocess.run([binary, '-L'], cwd=d, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=timeout)
            st = p.returncode
        except subprocess.TimeoutExpired:
            st = 124
        el = time.time() - t0
        rep = open(os.path.join(d, 'REPORT.DAT'), errors='replace').read().splitlines() if os.path.exists(
            os.path.join(d, 'REPORT.DAT')) else []
        lis = open(os.path.join(d, 'PELHOR.LIS'), errors='replace').read() if os.path.exists(os.path.join(d, 'PELHOR.LIS')) else ''
        return st, el, rep, lis
    finally:
        shutil.rmtree(d, ignore_errors=True)

CURRENTS = [None, (0.01, 0), (0.5, 0), (1.0, 0), (1.0, 180), (1.0, 45)]

def gen(n, seed, out, binary):
    rng = random.Random(seed)
    lines = [gen_line(rng) for _ in range(n)]
    jobs = []
    for i, ln in enumerate(lines):
        for c in CURRENTS:
            jobs.append((i, c))
    def work(job):
        i, c = job
        r = run_one(binary, lines[i], c, [], True)
        rows = r['rows']
        ds = []
        if rows:
            ds.append(rows[0][0] + 0.5)
            for a, b in zip(rows[:4], rows[1:5]):
                ds.append(0.5 * (a[0] + b[0]))
        return {'line': i, 'current': c, 'distances': [round(x, 2) for x in ds]}
    with ThreadPoolExecutor(int(os.environ.get('J', '3'))) as ex:
        cases = list(ex.map(work, jobs))
    json.dump({'lines': lines, 'cases': cases}, open(out, 'w'))

def run(binary, cases_file, out):
    data = json.load(open(cases_file))
    lines = data['lines']
    def work(c):
        r = run_one(binary, lines[c['line']], tuple(c['current']) if c['current'] else None, c['distances'], True)
        r.update({'line': c['line'], 'current': c['current'], 'distances': c['distances']})
        return r
    with ThreadPoolExecutor(int(os.environ.get('J', '3'))) as ex:
        res = list(ex.map(work, data['cases']))
    json.dump(res, open(out, 'w'))

def diff(a_file, b_file, tol=0.005):
    A = json.load(open(a_file)); B = json.load(open(b_file))
    nd = 0
    ta = tb = 0.0
    for a, b in zip(A, B):
        ta += a['time']; tb += b['time']
        tag = f"line {a['line']} cur {a['current']}"
        if a['status'] != b['status']:
            print(tag, 'status', a['status'], b['status']); nd += 1
        for k, (pa, pb) in enumerate(zip(a['points'], b['points'])):
            for key in ('T', 'TA', 'LB'):
                va, vb = pa.get(key), pb.get(key)
                if (va is None) != (vb is None) or (va is not None and abs(va - vb) > tol):
                    print(tag, 'x', a['distances'][k] if k < len(a['distances']) else '?', key, va, vb); nd += 1
        if len(a['points']) != len(b['points']):
            print(tag, 'points', len(a['points']), len(b['points'])); nd += 1
        if len(a['rows']) != len(b['rows']):
            print(tag, 'rows', len(a['rows']), len(b['rows'])); nd += 1
        for k, (ra, rb) in enumerate(zip(a['rows'], b['rows'])):
            if any(abs(x - y) > 0.011 for x, y in zip(ra, rb)):
                print(tag, 'row', k, ra[:3], rb[:3]); nd += 1
        if a['noline'] != b['noline']:
            print(tag, 'noline', a['noline'], b['noline']); nd += 1
    print('differences', nd, 'time', round(ta, 1), round(tb, 1))

def faint(cases_file, out, binary):
    data = json.load(open(cases_file))
    still = {c['line']: c['distances'] for c in data['cases'] if c['current'] is None}
    cases = []
    for l, ds in still.items():
        for cur in (None, [0.01, 0], [0.01, 180], [0.01, 90]):
            cases.append({'line': l, 'current': cur, 'distances': ds})
    def work(c):
        r = run_one(binary, data['lines'][c['line']], tuple(c['current']) if c['current'] else None,
                    c['distances'], False)
        r.update(c)
        return r
    with ThreadPoolExecutor(int(os.environ.get('J', '3'))) as ex:
        res = list(ex.map(work, cases))
    json.dump(res, open(out, 'w'))
    by = {(r['line'], tuple(r['current']) if r['current'] else None): r for r in res}
    bad = 0
    for l in still:
        s = by[(l, None)]
        for cur in ((0.01, 0), (0.01, 180), (0.01, 90)):
            f = by[(l, cur)]
            if len(s['points']) != len(f['points']):
                print('line', l, 'current', cur, 'points', len(s['points']), len(f['points'])); bad += 1
            for k, (a, b) in enumerate(zip(s['points'], f['points'])):
                for key in ('T', 'TA'):
                    if a.get(key) is None or b.get(key) is None or abs(a[key] - b[key]) > 0.05 + 2e-5 * a.get('T', 0):
                        print('line', l, 'current', cur, 'x', s['distances'][k], key, a.get(key), b.get(key)); bad += 1
    print('off still water', bad)

# Each of `asks` (('1', tension) or ('2', distance), as typed) answered in turn: its block of line data,
# or {'refused': the listing's last words} where the program refused it (which ends the batch run: the
# asks after it go to a run of their own), or {'status': 124} at the time limit.
# The least tension the program offers (its default for the least, which by tension may not go below)
# is handed back as the attribute `least` of the list, where read.
class Answers(list):
    least = None

def ask(binary, line, current, asks, nel=(2, 3), timeout=120):
    out = Answers()
    while len(out) < len(asks):
        rest = asks[len(out):]
        st, el, rep, lis = run_deck(binary, line, answers_asking(current, rest, False), nel, timeout)
        if out.least is None:
            m = re.search(r'Min\. Tension \( kN \) +\( +([-+0-9.E]+) \)', lis)
            out.least = float(m.group(1)) if m else None
        blocks, _ = parse(rep, len(rest))
        out += blocks[:len(rest)]
        if len(out) < len(asks):
            if st == 0:  # finished without answering: nothing to be learnt by asking again
                out += [{'refused': 'no answer, run finished'}] * (len(asks) - len(out))
            elif st == 124:
                out.append({'status': 124})
            else:
                words = [ln.strip() for ln in lis.splitlines() if ln.strip()]
                end = next((k for k in range(len(words) - 1, -1, -1) if 'batch run ends' in words[k]), len(words))
                said = [w for w in words[:end] if 'NO LINE CONFIGURATION' in w]
                out.append({'refused': said[-1] if said else ' | '.join(words[max(0, end - 4):end])})
    return out

TRIP_CURRENTS = [(0.5, 0), (1.0, 0), (1.0, 180), (1.0, 45)]

def near(a, b, tol):
    return a is not None and b is not None and abs(a - b) <= tol

# Whether by tension the figure `key` came back: within 0.011 of the distance's answer, or (where the
# distance lies between the answers 0.005 kN either side of its printed tension, so that those bound
# what the rounding allows) within the span of those answers.
def came_back(key, by_x, mid, side):
    if near(mid.get(key), by_x.get(key), 0.011):
        return True
    xs = [b['X'] for b in side if 'X' in b]
    if len(xs) < 2 or not (min(xs) - 0.011 <= by_x['X'] <= max(xs) + 0.011):
        return False
    vs = [b[key] for b in side if key in b] + [by_x[key]]
    return mid.get(key) is not None and min(vs) - 0.011 <= mid[key] <= max(vs) + 0.011

def trip_case(binary, line, current, distances):
    faults, notes = [], []
    by_x = ask(binary, line, current, [('2', f"{x:.2f}") for x in distances])
    answered = [(x, b) for x, b in zip(distances, by_x) if 'T' in b]
    for x, b in zip(distances, by_x):
        if 'T' not in b:
            notes.append(f"x {x:.2f} refused by distance: {b}")
    # Tensions below the least offered are not asked (the program refuses them as input): the least is
    # printed to six digits, so a tension within 0.01 kN above it is asked at the least rounded up.
    least = by_x.least if by_x.least is not None else 0.0
    tension_asks, slots = [], []
    for x, b in answered:
        if b['T'] + 0.005 < least - 0.01:
            faults.append(f"x {x:.2f}: T {b['T']:.2f} below the least offered {least}")
            continue
        ts = [max(b['T'], math.ceil((least + 0.01) * 100) / 100)]
        ts += [t for t in (b['T'] - 0.005, b['T'] + 0.005) if t >= least + 0.01]
        slots.append((x, b, len(tension_asks), len(ts)))
        tension_asks += [('1', f"{t:.3f}") for t in ts]
    by_t = ask(binary, line, current, tension_asks)
    back = []
    for x, b, at, n in slots:
        mid, side = by_t[at], by_t[at + 1:at + n]
        if 'T' not in mid:
            faults.append(f"x {x:.2f}: T {b['T']:.2f} refused by tension: {mid}")
            continue
        side = [s for s in side if 'X' in s]
        off = [key for key in ('X', 'TA', 'LB') if not came_back(key, b, mid, side)]
        if off:
            back.append((x, b, mid, side, off))
    again = ask(binary, line, current, [('2', f"{m['X']:.2f}") for _, _, m, _, _ in back]) if back else []
    for (x, b, mid, side, off), a in zip(back, again):
        fig = lambda d: ' '.join(f"{key} {d.get(key)}" for key in ('X', 'T', 'TA', 'LB'))
        said = (f"x {x:.2f}: by distance {fig(b)}; by tension {fig(mid)}; 0.005 kN either side: "
                + '; '.join(fig(s) for s in side) + f"; off {','.join(off)}")
        if 'X' in off and near(a.get('T'), mid['T'], 0.05 + 2e-5 * mid['T']):
            notes.append(said + f"; a second line of that tension (by distance at {mid['X']:.2f}: {fig(a)})")
        else:
            faults.append(said + f"; by distance at {mid['X']:.2f}: {fig(a) if 'T' in a else a}")
    fine = ask(binary, line, current, [('2', f"{x:.2f}") for x in distances], nel=(40, 80))
    for x, c, f in zip(distances, by_x, fine):
        if ('T' in c) != ('T' in f):
            faults.append(f"x {x:.2f}: nel 2/3 {c.get('T', c)} against nel 40/80 {f.get('T', f)}")
        elif 'T' in c:
            for key in ('T', 'TA'):
                if not near(c.get(key), f.get(key), 0.05 + 2e-5 * c['T']):
                    faults.append(f"x {x:.2f}: {key} nel 2/3 {c.get(key)} against nel 40/80 {f.get(key)}")
            if not near(c.get('LB'), f.get('LB'), 0.05):
                notes.append(f"x {x:.2f}: LB nel 2/3 {c.get('LB')} against nel 40/80 {f.get('LB')}")
    return {'by_distance': by_x, 'by_tension': by_t, 'asked_back': again, 'nel_40_80': fine,
            'faults': faults, 'notes': notes}

def trip(cases_file, out, binary):
    data = json.load(open(cases_file))
    pick = {int(v) for v in os.environ['LINES'].split(',')} if os.environ.get('LINES') else None
    cases = [c for c in data['cases'] if c['current'] and tuple(c['current']) in TRIP_CURRENTS
             and (pick is None or c['line'] in pick)]
    def work(c):
        t0 = time.time()
        r = trip_case(binary, data['lines'][c['line']], tuple(c['current']), c['distances'])
        r.update(c)
        r['time'] = round(time.time() - t0, 1)
        print(f"line {c['line']} current {c['current']} faults {len(r['faults'])} time {r['time']}",
              *r['faults'], sep='\n    ', flush=True)
        return r
    with ThreadPoolExecutor(int(os.environ.get('J', '3'))) as ex:
        res = list(ex.map(work, cases))
    json.dump(res, open(out, 'w'), indent=1)
    bad = 0
    for r in res:
        for f in r['faults']:
            print('line', r['line'], 'current', r['current'], f); bad += 1
        for n in r['notes']:
            print('line', r['line'], 'current', r['current'], 'note:', n)
    print('faults', bad)

if __name__ == '__main__':
    if sys.argv[1] == 'gen':
        gen(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5])
    elif sys.argv[1] == 'run':
        run(sys.argv[2], sys.argv[3], sys.argv[4])
    elif sys.argv[1] == 'diff':
        diff(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == 'faint':
        faint(sys.argv[2], sys.argv[3], sys.argv[4])
    elif sys.argv[1] == 'trip':
        trip(sys.argv[2], sys.argv[3], sys.argv[4])
