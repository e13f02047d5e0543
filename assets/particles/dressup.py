"""The dress-up level's bursts: one for each family of clothes as an item is put on (emitted for
1 s each), and the magic sparkle over the child when the outfit is confirmed (0.5 s)."""

from pictures import particle_textures as tex

from .common import RAINBOW, colours, description

HEADWEAR_BURST = "Image/Particle/headwear_par.plist"
HAIR_BURST = "Image/Particle/hair_par.plist"
CLOTH_BURST = "Image/Particle/cloth_par.plist"
CHANGE_SPARKLE = "Image/Particle/clothes_changed.plist"


def headwear_burst() -> dict:
    """A crown of gold and white stars popping out around the head."""
    return description(
        maxParticles=70, emissionRate=60, duration=1.0,
        life=0.7, lifeVariance=0.2,
        speed=280, speedVariance=60, angle=90, angleVariance=80,
        gravity=[0, -260], positionVariance=[60, 20],
        startSize=44, startSizeVariance=12, endSize=14, endSizeVariance=6,
        startSpin=0, startSpinVariance=90, endSpin=180, endSpinVariance=120,
        startColor=[255, 225, 120, 255], startColorVariance=[0, 30, 110, 0],
        endColor=[255, 200, 80, 120],
        texture=tex.STAR, blend="normal")


def hair_burst() -> dict:
    """Pink and violet glints whirling round the hair."""
    return description(
        maxParticles=80, emissionRate=70, duration=1.0,
        life=0.8, lifeVariance=0.2,
        speed=230, speedVariance=50, angle=90, angleVariance=180,
        tangentialAcceleration=380, tangentialAccelerationVariance=80,
        radialAcceleration=-40, positionVariance=[70, 50],
        startSize=44, startSizeVariance=14, endSize=8,
        startColor=[250, 120, 230, 255], startColorVariance=[5, 60, 25, 0],
        endColor=[200, 140, 255, 0],
        texture=tex.SPARKLE, blend="normal")


def cloth_burst() -> dict:
    """Paper confetti of every colour thrown up from the dress and fluttering down."""
    return description(
        maxParticles=90, emissionRate=80, duration=1.0,
        life=1.0, lifeVariance=0.25,
        speed=360, speedVariance=120, angle=90, angleVariance=55,
        gravity=[0, -650], positionVariance=[120, 30],
        startSize=30, startSizeVariance=8, endSize=24, endSizeVariance=6,
        startSpin=0, startSpinVariance=180, endSpin=540, endSpinVariance=360,
        texture=tex.PAPER, blend="normal", **colours(RAINBOW, end_alpha=60))


def change_sparkle() -> dict:
    """Twinkles all over the child, rising a little, white at the heart and pink, violet or sky
    blue at the edge: the look of a magic change."""
    return description(
        maxParticles=140, emissionRate=260, duration=0.5,
        life=0.9, lifeVariance=0.3,
        speed=60, speedVariance=40, angle=90, angleVariance=180,
        gravity=[0, 90], positionVariance=[230, 330],
        startSize=84, startSizeVariance=26, endSize=0,
        startSpin=0, startSpinVariance=30, endSpin=120, endSpinVariance=60,
        startColor=[220, 150, 255, 255], startColorVariance=[60, 110, 0, 0],
        endColor=[220, 150, 255, 0], endColorVariance=[60, 110, 0, 0],
        texture=tex.SPARKLE, blend="normal")


def particles() -> dict[str, dict]:
    return {
        HEADWEAR_BURST: headwear_burst(),
        HAIR_BURST: hair_burst(),
        CLOTH_BURST: cloth_burst(),
        CHANGE_SPARKLE: change_sparkle(),
    }
