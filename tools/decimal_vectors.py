#!/usr/bin/env python3
"""Writes the reference cases of game::Decimal to tests/fixtures/decimal/vectors.txt.

The expected results come from Python's decimal module, computing exactly and then rounding under the rules
of .NET's System.Decimal: a result that does not fit is rounded half to even to the most decimal places (at
most 28) at which its coefficient fits 96 bits, and overflows when not even whole units fit.

    tools/decimal_vectors.py            rewrite the file
    tools/decimal_vectors.py --check    exit 1 when the file differs from what this script writes

Line format (one case per line, '#' starts a comment):
    add|sub|mul|div|mod A B RESULT      RESULT is a decimal text, OVERFLOW or DIV0
    cmp A B -1|0|1
    round A DECIMALS even|away|zero|floor|ceiling RESULT
    parse TEXT RESULT                   RESULT is a decimal text, OVERFLOW or FORMAT
    fromfloat 0xBITS RESULT             a float given by its IEEE bits
    fromdouble 0xBITS RESULT            a double given by its IEEE bits
    toint64 A RESULT
    tofloat A 0xBITS                    the nearest float (ties to even), by its IEEE bits
    todouble A 0xBITS                   the nearest double (ties to even), by its IEEE bits

Every decimal RESULT is also a stored text: read back, it must give the same text.
"""

import argparse
import math
import pathlib
import random
from fractions import Fraction
import struct
import sys
from decimal import (
    ROUND_CEILING,
    ROUND_DOWN,
    ROUND_FLOOR,
    ROUND_HALF_EVEN,
    ROUND_HALF_UP,
    Context,
    Decimal as D,
    Inexact,
    InvalidOperation,
    Rounded,
)

OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "decimal" / "vectors.txt"

MAX_COEFFICIENT = 2**96 - 1
MAX_SCALE = 28

# Exact arithmetic: any rounding here would be a bug in this script, so it traps.
EXACT = Context(prec=400, traps=[Inexact, Rounded, InvalidOperation])
# Rounding to a chosen exponent (quantize); prec only has to hold the coefficient.
ROUNDING = Context(prec=400, rounding=ROUND_HALF_EVEN, traps=[InvalidOperation])
# A quotient to 200 significant digits. Two coefficients below 2^96 have a quotient that is either a tie
# (then it terminates and is exact here) or at least about 1e-58 relative away from one, so rounding this
# once more never rounds differently from rounding the exact quotient.
QUOTIENT = Context(prec=200, rounding=ROUND_HALF_EVEN, traps=[InvalidOperation])


class Overflow(Exception):
    pass


class DivideByZero(Exception):
    pass


def coefficient(value):
    return int("".join(map(str, value.as_tuple().digits)))


def scale_of(value):
    return max(0, -value.as_tuple().exponent)


def make(negative, coef, scale):
    return D((1 if negative else 0, tuple(int(c) for c in str(coef)), -scale))


def text(value):
    if isinstance(value, int):
        return str(value)
    result = format(value, "f")
    return result.lstrip("-") if value.is_zero() else result


def fit(exact, max_scale):
    """Rounds half to even to the most places (max_scale at most) at which the coefficient fits 96 bits."""
    for places in range(max_scale, -1, -1):
        rounded = exact.quantize(D(1).scaleb(-places), context=ROUNDING)
        if coefficient(rounded) <= MAX_COEFFICIENT:
            return rounded
    raise Overflow()


def strip_zeros(value):
    """Drops trailing zeros down to no decimal places (what .NET does to a quotient that was not even)."""
    negative, coef, scale = value.is_signed(), coefficient(value), scale_of(value)
    while scale > 0 and coef % 10 == 0:
        coef //= 10
        scale -= 1
    return make(negative, coef, scale)


def add(a, b):
    return fit(EXACT.add(a, b), max(scale_of(a), scale_of(b)))


def sub(a, b):
    return fit(EXACT.subtract(a, b), max(scale_of(a), scale_of(b)))


def mul(a, b):
    ca, cb = coefficient(a), coefficient(b)
    scale = scale_of(a) + scale_of(b)
    small = ca < 2**32 and cb < 2**32
    # .NET's zero products: no places when an operand reaches 2^32, or when two small ones lie more than 19
    # places below the 28th.
    if (small and scale > MAX_SCALE + 19) or (not small and (ca == 0 or cb == 0)):
        return D(0)
    return fit(EXACT.multiply(a, b), min(scale, MAX_SCALE))


def div(a, b):
    if b.is_zero():
        raise DivideByZero()
    ca, cb = coefficient(a), coefficient(b)
    natural = scale_of(a) - scale_of(b)
    negative = a.is_signed() != b.is_signed()
    if ca % cb == 0:
        # Even at the natural scale: kept as it is, only brought up to no places when that is negative.
        quotient = ca // cb * 10 ** max(0, -natural)
        if quotient > MAX_COEFFICIENT:
            raise Overflow()
        return make(negative, quotient, max(0, natural))
    return strip_zeros(fit(QUOTIENT.divide(a, b), MAX_SCALE))


def mod(a, b):
    if b.is_zero():
        raise DivideByZero()
    if a.is_zero() or abs(a) < abs(b):
        return a
    return EXACT.remainder(a, b)


def compare(a, b):
    return int(a.compare(b))


ROUND_MODES = {
    "even": ROUND_HALF_EVEN,
    "away": ROUND_HALF_UP,
    "zero": ROUND_DOWN,
    "floor": ROUND_FLOOR,
    "ceiling": ROUND_CEILING,
}


def round_to(a, decimals, mode):
    if scale_of(a) <= decimals:
        return a
    return a.quantize(D(1).scaleb(-decimals), rounding=ROUND_MODES[mode], context=ROUNDING)


def parse(source):
    value = EXACT.create_decimal(source)
    places = scale_of(value)
    if value.is_zero():
        return make(value.is_signed(), 0, min(places, MAX_SCALE))
    return fit(value, min(places, MAX_SCALE))


def to_int64(a):
    whole = int(a)
    if not -(2**63) <= whole < 2**63:
        raise Overflow()
    return whole


def from_binary_exact(value, digits):
    """The binary value rounded half to even to `digits` significant digits and at most 28 places; trailing
    zeros stay only where they are whole units."""
    if math.isnan(value) or math.isinf(value):
        raise Overflow()
    exact = D(value)
    if exact.is_zero():
        return D(0)
    if abs(exact) >= 2**96:
        raise Overflow()
    places = min(digits - 1 - exact.adjusted(), MAX_SCALE)
    rounded = abs(exact).quantize(D(1).scaleb(-places), context=ROUNDING)
    coef = coefficient(rounded)
    if coef == 0:
        return D(0)
    if places < 0:
        return make(value < 0, coef * 10**-places, 0)
    for _ in range(min(places, digits - 1)):
        if coef % 10:
            break
        coef //= 10
        places -= 1
    return make(value < 0, coef, places)


DOUBLE_POWERS = [float("1e%d" % k) for k in range(MAX_SCALE + 1)]


def from_double_scaled(value, digits):
    """.NET's conversion: the value is scaled by a power of ten in double arithmetic (one or two roundings)
    and that double is rounded half to even, so near a tie the result follows the scaled double."""
    if math.isnan(value) or math.isinf(value):
        raise Overflow()
    exponent = math.frexp(value)[1]
    if value == 0 or exponent < -94:
        return D(0)
    if exponent > 96:
        raise Overflow()
    scaled = abs(value)
    power = digits - 1 - ((exponent * 19728) >> 16)
    if power >= 0:
        power = min(power, MAX_SCALE)
        scaled *= DOUBLE_POWERS[power]
    elif power != -1 or scaled >= DOUBLE_POWERS[digits]:
        scaled /= DOUBLE_POWERS[-power]
    else:
        power = 0
    if scaled < DOUBLE_POWERS[digits - 1] and power < MAX_SCALE:
        scaled *= 10
        power += 1
    mantissa = round(scaled)  # Python rounds a float half to even, exactly
    if mantissa == 0:
        return D(0)
    if power < 0:
        if mantissa * 10**-power > MAX_COEFFICIENT:
            raise Overflow()
        return make(value < 0, mantissa * 10**-power, 0)
    return strip_binary(value < 0, mantissa, power, digits)


def strip_binary(negative, mantissa, power, digits):
    for _ in range(min(power, digits - 1)):
        if mantissa % 10:
            break
        mantissa //= 10
        power -= 1
    return make(negative, mantissa, power)


def float_of_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def double_of_bits(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def float_bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def double_bits(value):
    return struct.unpack("<Q", struct.pack("<d", value))[0]


def near_tie(value, digits):
    """True when the value, scaled to `digits` digits, is close enough to a rounding tie that double
    arithmetic may round it the other way."""
    exact = abs(D(value))
    places = min(digits - 1 - exact.adjusted(), MAX_SCALE)
    scaled = exact.scaleb(places, context=EXACT)
    return abs(scaled - scaled.to_integral_value(rounding=ROUND_FLOOR) - D("0.5")) < D("0.45")


# ---------------------------------------------------------------------------------------------------------
# Operands


def random_decimal(rng, max_bits=96):
    bits = rng.randint(0, max_bits)
    coef = rng.getrandbits(bits) if bits else 0
    return make(rng.random() < 0.4, coef, rng.randint(0, MAX_SCALE))


def coin_like(rng):
    """Amounts as the game holds them: a few to many whole digits and up to four places."""
    whole = rng.randint(0, 10 ** rng.randint(1, 24))
    places = rng.choice([0, 0, 1, 2, 2, 4])
    return make(False, whole * 10**places + rng.randint(0, 10**places - 1), places)


def boundary_operands():
    values = []
    for coef in [
        MAX_COEFFICIENT,
        MAX_COEFFICIENT - 1,
        2**96 // 2,
        2**95 + 1,
        2**64,
        2**64 - 1,
        2**32,
        2**32 - 1,
        10**28,
        10**28 - 1,
        5 * 10**27,
        1,
        5,
        0,
    ]:
        for scale in [0, 1, 27, 28]:
            values.append(make(len(values) % 3 == 0, coef, scale))
    values += [D(s) for s in ["123456789.25", "1.5", "1000", "0.01", "-0.5", "999999999999999999.99", "1.0", "2"]]
    return values


# ---------------------------------------------------------------------------------------------------------
# Case lists


def result_text(function, *args):
    try:
        return text(function(*args))
    except Overflow:
        return "OVERFLOW"
    except DivideByZero:
        return "DIV0"


def arithmetic_cases(rng):
    operations = {"add": add, "sub": sub, "mul": mul, "div": div, "mod": mod}
    boundary = boundary_operands()
    pairs = []
    # Each boundary value against a sample of the others: maxima, carries, scale 0 and 28.
    for a in boundary:
        for b in rng.sample(boundary, 4):
            pairs.append((a, b))
    pairs += [(random_decimal(rng), random_decimal(rng)) for _ in range(40)]
    pairs += [(coin_like(rng), coin_like(rng)) for _ in range(30)]
    pairs += [(random_decimal(rng, 96), random_decimal(rng, 40)) for _ in range(30)]
    pairs += [(D(a), D(b)) for a, b in HAND_PAIRS + BOUNDARY_PAIRS]

    lines = []
    for name, function in operations.items():
        lines.append("# %s" % name)
        for a, b in pairs:
            lines.append("%s %s %s %s" % (name, text(a), text(b), result_text(function, a, b)))
    lines.append("# cmp")
    for a, b in pairs[::3] + [(D("1.0"), D("1")), (D("-0"), D("0.000")), (D("0.1"), D("0.10000000000000000000000000000"))]:
        lines.append("cmp %s %s %d" % (text(a), text(b), compare(a, b)))
    return lines


# Cases picked by hand: halves to even, rounding carries, the .NET scale rules of division.
HAND_PAIRS = [
    ("79228162514264337593543950335", "0.5"),
    ("79228162514264337593543950335", "0.4"),
    ("79228162514264337593543950334", "0.5"),
    ("79228162514264337593543950335", "1"),
    ("7.9228162514264337593543950335", "7.9228162514264337593543950335"),
    ("0.9999999999999999999999999999", "0.0000000000000000000000000001"),
    ("0.0000000000000000000000000001", "0.0000000000000000000000000001"),
    ("0.00000000000001", "0.00000000000001"),
    ("0.00000000000001", "0.000000000000001"),
    ("1", "3"),
    ("2", "3"),
    ("1", "4"),
    ("10", "2"),
    ("1.0", "2"),
    ("1.00", "8"),
    ("1.10", "4"),
    ("3", "0.04"),
    ("4", "0.04"),
    ("79228162514264337593543950335", "0.1"),
    ("79228162514264337593543950335", "79228162514264337593543950334"),
    ("79228162514264337593543950335", "2"),
    ("39614081257132168796771975168", "2"),
    ("1", "79228162514264337593543950335"),
    ("123456789.25", "1.5"),
    ("0.0000000000000000000000000001", "3"),
    ("5.5", "2"),
    ("-5.5", "2"),
    ("5", "2.5"),
    ("3", "3.00"),
    ("1", "0"),
    ("0.00", "7"),
    ("0", "0.5"),
    ("12345678901234567890.123456789", "0.000000001"),
    ("9999999999999999999999999999", "1.1"),
    ("0.5", "0.5"),
    ("2.5", "-1.5"),
]


# Around the 96-bit and 28-place limits: results that land exactly on the largest magnitude or one past it,
# and exact results one digit too long whose dropped digit is a 5 (a midpoint, rounded to the even
# neighbour), after an even and after an odd digit, at scale 0, in between and at scale 28.
BOUNDARY_PAIRS = [
    ("26409387504754779197847983445", "3"),
    ("26409387504754779197847983446", "3"),
    ("-26409387504754779197847983445", "3"),
    ("39614081257132168796771975167", "39614081257132168796771975168"),
    ("39614081257132168796771975168", "39614081257132168796771975168"),
    ("-79228162514264337593543950335", "-0.5"),
    ("-79228162514264337593543950335", "0.5"),
    ("-79228162514264337593543950335", "1"),
    ("79228162514264337593543950333", "2"),
    ("79228162514264337593543950331", "2"),
    ("79228162514264337593543950333", "0.5"),
    ("79228162514264337593543950335", "10"),
    ("79228162514264337593543950335", "-1"),
    ("7922816251426433759354395033.5", "10"),
    ("7922816251426433759354395033.5", "10.1"),
    ("7922816251426433759354395033.5", "0.05"),
    ("7922816251426433759354395033.4", "0.05"),
    ("7922816251426433759354395033.5", "0.15"),
    ("7.9228162514264337593543950335", "0.0000000000000000000000000001"),
    ("7.9228162514264337593543950335", "0.0000000000000000000000000010"),
    ("7.9228162514264337593543950335", "0.0000000000000000000000000020"),
    ("7.9228162514264337593543950334", "0.0000000000000000000000000001"),
    ("0.0000000000000000000000000001", "0.5"),
    ("0.0000000000000000000000000003", "0.5"),
    ("0.0000000000000000000000000005", "2"),
    ("0.0000000000000000000000000003", "2"),
    ("0.0000000000000000000000000001", "2"),
    ("0.0000000000000000000000000001", "0.0000000000000000000000000002"),
    ("1.5", "0.0000000000000000000000000001"),
    ("2.5", "0.0000000000000000000000000001"),
    ("0.5000000000000000000000000001", "0.5000000000000000000000000001"),
    ("0.9999999999999999999999999999", "0.9999999999999999999999999999"),
    ("281474976710656", "281474976710656"),
    ("18446744073709551615", "4294967297"),
    ("18446744073709551616", "4294967296"),
    ("4294967295", "4294967295"),
    ("12345678901234567890123456789", "0.1"),
    ("1", "0.0000000000000000000000000001"),
]


def round_cases(rng):
    lines = ["# round"]
    values = [D(s) for s in ["2.5", "3.5", "-2.5", "1.005", "1.2951", "-0.5", "0.05", "999.95", "12.50"]]
    values += [random_decimal(rng) for _ in range(50)] + [coin_like(rng) for _ in range(20)]
    values.append(make(False, MAX_COEFFICIENT, 28))
    for value in values:
        for mode in ROUND_MODES:
            decimals = rng.randint(0, max(0, scale_of(value)))
            lines.append("round %s %d %s %s" % (text(value), decimals, mode, text(round_to(value, decimals, mode))))
    return lines


PARSE_TEXTS = [
    "0",
    "-0",
    "0.00",
    "12.50",
    "-0.5",
    ".5",
    "5.",
    "+7",
    "007.10",
    "79228162514264337593543950335",
    "79228162514264337593543950336",
    "-79228162514264337593543950335",
    "79228162514264337593543950335.4",
    "79228162514264337593543950335.5",
    "79228162514264337593543950334.5",
    "7922816251426433759354395033.56",
    "7.9228162514264337593543950335",
    "7.92281625142643375935439503355",
    "1.23456789012345678901234567890123",
    "9.87654321098765432109876543210",
    "0.00000000000000000000000000005",
    "0.00000000000000000000000000015",
    "0.000000000000000000000000000050000000001",
    "0.000000000000000000000000000006",
    "0.0000000000000000000000000000000000",
    "100000000000000000000000000000",
    "00000000000000000000000000000000000001",
    "1.00000000000000000000000000000000",
    "",
    "-",
    ".",
    "1e5",
    "12x5",
    "1.2.3",
    "--1",
    "0x10",
    "1000.000",
    "-12.50",
    "0.1000000000000000000000000000",
    "7922816251426433759354395033.50",
    "79228162514264337593543950335.0000",
    "0.0000000000000000000000000010",
    "-0.0000000000000000000000000000",
    "123456789.2500",
]


def parse_cases(rng):
    lines = ["# parse"]
    texts = list(PARSE_TEXTS) + [text(random_decimal(rng)) for _ in range(40)]
    texts += ["%d.%s" % (rng.randint(0, 10**12), "".join(rng.choice("0123456789") for _ in range(rng.randint(25, 40)))) for _ in range(20)]
    for source in texts:
        try:
            expected = text(parse(source))
        except Overflow:
            expected = "OVERFLOW"
        except (InvalidOperation, ValueError):
            expected = "FORMAT"
        if source and not all(c in "0123456789.-+" for c in source):
            expected = "FORMAT"  # Python reads exponents and special names; plain text has neither
        lines.append("parse %s %s" % (source if source else '""', expected))
    return lines


def binary_cases(rng):
    lines = ["# fromfloat"]
    floats = [0.1, 1.1, 1 / 3, 16777216.0, 0.5, 1e-5, 123456.789, 7.922816e28, 7.9228163e28, 1e-28, 3e-29, 1e-30, -2.5, -0.0]
    floats += [float_of_bits(bits) for bits in [0x7F7FFFFF, 0x00000001, 0x7F800000, 0xFF800000, 0x7FC00000, 0x6F800000, 0x6F7FFFFF]]
    factor = 1.0
    for _ in range(60):  # a price factor compounded in float arithmetic, as the game does
        factor = float_of_bits(float_bits(factor * float_of_bits(float_bits(1.0629))))
        floats.append(factor)
    base = float_of_bits(float_bits(1.0629))
    for n in range(0, 121, 4):  # the same factor as one power, rounded to float once
        floats.append(float_of_bits(float_bits(math.pow(base, n))))
    for _ in range(120):
        floats.append(float_of_bits(rng.getrandbits(1) << 31 | rng.randint(0x0C000000, 0x70000000)))
    for value in floats:
        bits = float_bits(value)
        value = float_of_bits(bits)
        expected = result_text(from_binary_exact, value, 7)
        if math.isfinite(value) and not near_tie(value, 7):
            assert expected == result_text(from_double_scaled, value, 7), value
        lines.append("fromfloat 0x%08x %s" % (bits, expected))

    lines.append("# fromdouble")
    doubles = [0.1, 1 / 3, 2 / 3, 123456789.25, 1e20, 1e-5, 3.14159265358979, 1234567.891234567, 123456789012345678.0,
               7.9228162514264e28, 2.0**96, 1e-28, -0.0, float("nan"), float("inf"), 5e-324]
    doubles += [rng.uniform(-1, 1) * 10 ** rng.randint(-30, 29) for _ in range(120)]
    for value in doubles:
        bits = double_bits(value)
        expected = result_text(from_double_scaled, value, 15)
        if math.isfinite(value) and not near_tie(value, 15):
            assert expected == result_text(from_binary_exact, value, 15), value
        lines.append("fromdouble 0x%016x %s" % (bits, expected))
    return lines


def nearest_binary(value, bits, exponent_bits):
    """The binary floating point number nearest to the decimal, ties to even, as its IEEE bits."""
    exact = abs(Fraction(value))
    if exact == 0:
        return 0  # a zero's text carries no sign, so the case reads back as plus zero
    sign = 1 << (bits - 1) if value.is_signed() else 0
    mantissa_bits = bits - 1 - exponent_bits  # without the hidden bit
    # exact = q * 2^e with q of mantissa_bits + 1 bits before rounding
    e = exact.numerator.bit_length() - exact.denominator.bit_length() - mantissa_bits - 1
    while True:
        scaled = exact / Fraction(2) ** e
        q, rest = divmod(scaled.numerator, scaled.denominator)
        if q >= 2 ** (mantissa_bits + 1):
            e += 1
        elif q < 2**mantissa_bits:
            e -= 1
        else:
            break
    half = Fraction(rest, scaled.denominator)
    if half > Fraction(1, 2) or (half == Fraction(1, 2) and q % 2 == 1):
        q += 1
        if q == 2 ** (mantissa_bits + 1):
            q //= 2
            e += 1
    biased = e + mantissa_bits + (2 ** (exponent_bits - 1) - 1)
    assert 0 < biased < 2**exponent_bits - 1, value  # every decimal is a normal float and double
    result = sign | biased << mantissa_bits | (q - 2**mantissa_bits)
    if bits == 64:  # Python's own conversion of a fraction is correctly rounded too
        assert result == double_bits(float(Fraction(value))), value
    return result


def binary_midpoints(bits, exponent_bits, count, rng):
    """Decimals on, just below and just above the midpoint between two neighbouring binary numbers."""
    mantissa_bits = bits - 1 - exponent_bits
    values = []
    while len(values) < 3 * count:
        e = rng.randint(-28, 96 - mantissa_bits - 2)
        q = rng.randint(2**mantissa_bits, 2 ** (mantissa_bits + 1) - 1)
        midpoint = Fraction(2 * q + 1) * Fraction(2) ** (e - 1)
        places = max(0, 1 - e)
        coef = midpoint * 10**places
        if coef.denominator != 1 or coef.numerator > MAX_COEFFICIENT or places > MAX_SCALE:
            continue
        for step in (0, -1, 1):
            values.append(make(rng.random() < 0.3, coef.numerator + step, places))
    return values


def to_binary_cases(rng):
    lines = ["# tofloat"]
    values = boundary_operands() + [random_decimal(rng) for _ in range(60)] + [coin_like(rng) for _ in range(30)]
    values += [D(s) for s in ["1.000000059604644775390625", "1.0000000596046447753906250000", "1.0629",
                              "16777217", "16777219", "-0", "0.0000000000000000000000000001"]]
    for value in values + binary_midpoints(32, 8, 30, rng):
        lines.append("tofloat %s 0x%08x" % (text(value), nearest_binary(value, 32, 8)))
    lines.append("# todouble")
    values += [D(s) for s in ["9007199254740993", "9007199254740995", "0.1", "123456789.25"]]
    for value in values + binary_midpoints(64, 11, 30, rng):
        lines.append("todouble %s 0x%016x" % (text(value), nearest_binary(value, 64, 11)))
    return lines


def int_cases(rng):
    lines = ["# toint64"]
    values = [D(s) for s in ["9223372036854775807.9", "9223372036854775808", "-9223372036854775808.9",
                             "-9223372036854775809", "-0.9", "12.50"]]
    values += [random_decimal(rng, 70) for _ in range(30)]
    for value in values:
        lines.append("toint64 %s %s" % (text(value), result_text(to_int64, value)))
    return lines


def generate():
    rng = random.Random(96)
    lines = ["# Generated by tools/decimal_vectors.py; do not edit by hand."]
    lines += arithmetic_cases(rng) + round_cases(rng) + parse_cases(rng) + binary_cases(rng) + int_cases(rng)
    lines += to_binary_cases(rng)
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed file instead")
    arguments = parser.parse_args()
    content = generate()
    if arguments.check:
        if not OUTPUT.exists() or OUTPUT.read_text() != content:
            print("%s is out of date: run tools/decimal_vectors.py" % OUTPUT, file=sys.stderr)
            return 1
        return 0
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_text(content)
    print("wrote %d cases to %s" % (content.count("\n") - content.count("#"), OUTPUT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
