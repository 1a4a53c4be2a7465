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
                                                             plane and across it: each within 0.05 kN
                                                             + 2e-5 T of still water
Scratch folders go under $TMPDIR (default /tmp).
"""
import json, os, random, subprocess, sys, tempfile, shutil, time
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
    a = ["@BATCH ON", "n", "3", "REPORT.DAT", "n", "Sweep", "/", "READ SYSTEM", "MOORING SYSTEM", "line.pel", "0"]
    if current:
        sp, dr = current
        a += ["DEFINE ENVIRONMENT", "Current", str(sp), str(dr), "1", f"0 {sp} {dr}", "Return", "n"]
    a += ["SINGLE LINE COMPUTATION", "/", "/"]
    for d in distances:
        a += ["COMPUTATION OF LINE DATA", "2", f"{d:.2f}", "YES", "NO", "NO", "NO", "Return"]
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
    d = tempfile.mkdtemp(prefix='sweep')
    try:
        open(os.path.join(d, 'line.pel'), 'w').write(system_text(line, nel))
        open(os.path.join(d, 'PELHOR.INP'), 'w').write(answers(current, distances, table))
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
        blocks, rows = parse(rep, len(distances))
        lis = open(os.path.join(d, 'PELHOR.LIS'), errors='replace').read() if os.path.exists(os.path.join(d, 'PELHOR.LIS')) else ''
        nolines = lis.count('NO LINE CONFIGURATION')
        return {'status': st, 'time': round(el, 2), 'points': blocks, 'rows': rows, 'noline': nolines}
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
        for cur in (None, [0.01, 0], [0.01, 90]):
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
        for cur in ((0.01, 0), (0.01, 90)):
            f = by[(l, cur)]
            if len(s['points']) != len(f['points']):
                print('line', l, 'current', cur, 'points', len(s['points']), len(f['points'])); bad += 1
            for k, (a, b) in enumerate(zip(s['points'], f['points'])):
                for key in ('T', 'TA'):
                    if a.get(key) is None or b.get(key) is None or abs(a[key] - b[key]) > 0.05 + 2e-5 * a.get('T', 0):
                        print('line', l, 'current', cur, 'x', s['distances'][k], key, a.get(key), b.get(key)); bad += 1
    print('off still water', bad)

if __name__ == '__main__':
    if sys.argv[1] == 'gen':
        gen(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5])
    elif sys.argv[1] == 'run':
        run(sys.argv[2], sys.argv[3], sys.argv[4])
    elif sys.argv[1] == 'diff':
        diff(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == 'faint':
        faint(sys.argv[2], sys.argv[3], sys.argv[4])
