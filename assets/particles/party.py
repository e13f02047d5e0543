"""The candles of the birthday cake: the flame on each wick, which burns for as long as the
candles stand, and the puff of smoke and breath made at every blow."""

from pictures import particle_textures as tex

from .common import description

CANDLE_FLAME = "Image/Particle/candle_fire.plist"
BLOW_PUFF = "Image/Particle/1.plist"


def candle_flame() -> dict:
    """A small steady flame: soft tongues rising from the wick, yellow at the root and orange
    at the tip, drawn over the scene so that it stays a flame in front of a light wall. It
    never stops by itself; blowing shrinks it by its scale."""
    return description(
        maxParticles=40, emissionRate=60, duration=-1,
        life=0.4, lifeVariance=0.1,
        speed=62, speedVariance=14, angle=90, angleVariance=6,
        gravity=[0, 50], positionVariance=[2, 0],
        startSize=64, startSizeVariance=8, endSize=24, endSizeVariance=6,
        startColor=[255, 232, 120, 255], startColorVariance=[0, 20, 30, 0],
        endColor=[255, 110, 30, 0], endColorVariance=[0, 30, 10, 0],
        texture=tex.FLAME, blend="normal")


def blow_puff() -> dict:
    """One short puff per blow: a few grey-white wisps that leave the child's mouth towards the
    candles on her right and swell as they go, so that they never drift over her face."""
    return description(
        maxParticles=12, emissionRate=50, duration=0.1,
        life=1.0, lifeVariance=0.2,
        speed=300, speedVariance=50, angle=12, angleVariance=10,
        gravity=[0, 20], positionVariance=[6, 8],
        startSize=40, startSizeVariance=10, endSize=120, endSizeVariance=25,
        startSpin=0, startSpinVariance=180, endSpin=0, endSpinVariance=180,
        startColor=[248, 248, 252, 140], startColorVariance=[6, 6, 3, 30],
        endColor=[232, 232, 240, 0],
        texture=tex.SMOKE, blend="normal")


def particles() -> dict[str, dict]:
    return {CANDLE_FLAME: candle_flame(), BLOW_PUFF: blow_puff()}
