# One layer of a sound effect, written as text samples for sox. It supplies what sox's own synth
# lacks: pitch and filters that follow a curve, and showers of small grains.
# The arguments are KEY=VALUE settings; docs/sound.md lists them.

function fail(message) {
    print "voice.awk: " message > "/dev/stderr"
    exit 1
}

# Our own generator (Park and Miller's): awk's rand() differs from one awk to the next.
function random() {
    state = (state * 48271) % 2147483647
    return state / 2147483647
}

function seedWith(text,    i) {
    state = 1
    for (i = 1; i <= length(text); i++)
        state = (state * 131 + index("abcdefghijklmnopqrstuvwxyz_0123456789", substr(text, i, 1))) % 2147483647
    for (i = 0; i < 8; i++) random()
}

# "200,900@0.1,300": values spread evenly over the layer, or placed at a fraction of it.
function readCurve(key,    points, parts, n, i) {
    n = pointCount[key] = split(setting[key], points, ",")
    for (i = 1; i <= n; i++) {
        place[key, i] = split(points[i], parts, "@") > 1 ? parts[2] + 0 : (i - 1) / (n > 1 ? n - 1 : 1)
        value[key, i] = parts[1] + 0
    }
}

# Frequencies glide by ratio, as the ear hears them; the level moves in straight lines.
function curve(key, progress,    i, share, from, to) {
    if (pointCount[key] == 1) return value[key, 1]
    for (i = 2; i < pointCount[key] && progress > place[key, i]; i++) {}
    share = (progress - place[key, i - 1]) / (place[key, i] - place[key, i - 1])
    from = value[key, i - 1]
    to = value[key, i]
    return key == "level" ? from + (to - from) * share : from * (to / from) ^ share
}

# A sum of sines from a list of "rate:depth" pairs, split into terms.
function wobble(terms, n, time,    i, sum) {
    for (i = 1; i < n; i += 2) sum += terms[i + 1] * sin(TAU * terms[i] * time)
    return sum
}

function oscillator(progress, time,    step, edge) {
    step = curve("pitch", progress) * (1 + wobble(vibrato, vibratoTerms, time)) / rate
    phase = (phase + step) % 1
    if (source == "sine") return sin(TAU * phase)
    # Rounding the saw's jump over two samples keeps it from aliasing.
    if (phase < step) edge = -(1 - phase / step) ^ 2
    else if (phase > 1 - step) edge = (1 - (1 - phase) / step) ^ 2
    return 2 * phase - 1 - edge
}

# Fills shower[] with grains that each die away in about `ring` seconds: bursts of noise (crackle),
# pure pings (chimes) or pings that rise as a bursting bubble does (bubbles).
function scatter(    start, size, ring, pitch, turn, i, age) {
    for (start = 0; start < samples; start += int(rate * (0.15 + 1.7 * random()) / curve("density", start / samples)) + 1) {
        size = start == 0 ? 1 : 0.2 + 0.8 * random() ^ 2
        ring = setting["ring"] * rate * (0.5 + random())
        if (source != "crackle") pitch = curve("pitch", start / samples) * 2 ^ (setting["spread"] * (random() - 0.5))
        turn = 0
        for (i = 0; i < 6 * ring; i++) {
            age = i / ring
            turn += TAU * pitch * (source == "bubbles" ? 1 + 0.25 * age : 1) / rate
            shower[start + i] += size * exp(-age) * (source == "crackle" ? 2 * random() - 1 : sin(turn))
        }
    }
}

# A state-variable filter, which stays stable while its frequency moves.
function filter(key, input, progress,    g, band, low) {
    g = TAU / 2 * curve(key, progress) / rate
    g = sin(g) / cos(g)
    band = (bandState + g * (input - lowState)) / (1 + g * (g + 1 / setting["q"]))
    low = lowState + g * band
    bandState = 2 * band - bandState
    lowState = 2 * low - lowState
    return key == "band" ? band : low
}

function envelope(progress, time,    gain, left) {
    gain = curve("level", progress) * (1 + wobble(tremolo, tremoloTerms, time))
    if (time < setting["attack"]) gain *= time / setting["attack"]
    if (setting["decay"]) gain *= exp(-time / setting["decay"])
    left = setting["for"] - time
    return left < setting["release"] ? gain * left / setting["release"] : gain
}

function readSettings(    pairs, pair, n, i) {
    n = split("source= seed= for=0.1 pitch=440 vibrato= density=100 ring=0.002 spread=1 band= low= q=1 " \
              "level=1 attack=0.001 decay= release=0.01 tremolo=", pairs, " ")
    for (i = 1; i <= n; i++) {
        split(pairs[i], pair, "=")
        setting[pair[1]] = pair[2]
    }
    for (i = 1; i < ARGC; i++) {
        if (split(ARGV[i], pair, "=") != 2 || !(pair[1] in setting)) fail("unknown setting " ARGV[i])
        setting[pair[1]] = pair[2]
    }
    source = setting["source"]
    if (source !~ /^(sine|saw|noise|crackle|chimes|bubbles)$/) fail("unknown source " source)
    readCurve("pitch"); readCurve("density"); readCurve("band"); readCurve("low"); readCurve("level")
    vibratoTerms = split(setting["vibrato"], vibrato, /[,:]/)
    tremoloTerms = split(setting["tremolo"], tremolo, /[,:]/)
}

BEGIN {
    TAU = 8 * atan2(1, 1)
    readSettings()
    seedWith(setting["seed"])
    samples = int(setting["for"] * rate + 0.5)
    grainy = source ~ /crackle|chimes|bubbles/
    if (grainy) scatter()

    for (n = 0; n < samples; n++) {
        progress = n / samples
        sample = grainy ? shower[n] : source == "noise" ? 2 * random() - 1 : oscillator(progress, n / rate)
        if (pointCount["band"]) sample = filter("band", sample, progress)
        else if (pointCount["low"]) sample = filter("low", sample, progress)
        sample = output[n] = sample * envelope(progress, n / rate)
        if (sample * sample > peak * peak) peak = sample < 0 ? -sample : sample
    }

    print "; Sample Rate " rate
    print "; Channels 1"
    for (n = 0; n < samples; n++) printf "%.6f %.7f\n", n / rate, 0.9 * output[n] / peak
}
