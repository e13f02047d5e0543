"""The bursts several scenes share: the gift-box sparkle of a purchase or a placement, the star
shower of a confirmation, and the two fireworks of a salvo. The game sets how long each emits
(0.5 s for the sparkle and the stars, 1.5 s for the fireworks); these give the look. Every
particle of a burst is dead within about 1.5 s of the end of its emission."""

from pictures import particle_textures as tex

from .common import GOLD, WARM, colours, description

GIFT_BOX_SPARKLE = "Image/Particle/packGiftBox.plist"
STAR_SHOWER = "Image/Particle/starPar.plist"
FIREWORKS_LEFT = "Image/Particle/fireworks_1.plist"
FIREWORKS_RIGHT = "Image/Particle/fireworks_2.plist"


def gift_box_sparkle() -> dict:
    """Glints flying out of the spot in every direction and twinkling out."""
    return description(
        maxParticles=90, emissionRate=150, duration=0.5,
        life=0.75, lifeVariance=0.25,
        speed=340, speedVariance=130, angle=90, angleVariance=180,
        gravity=[0, -150], positionVariance=[24, 24],
        startSize=60, startSizeVariance=18, endSize=10, endSizeVariance=6,
        startSpin=0, startSpinVariance=45, endSpin=90, endSpinVariance=90,
        texture=tex.SPARKLE, blend="normal", **colours(WARM))


def star_shower() -> dict:
    """Gold stars thrown up and to the right in a fountain that falls spinning. Leaning right,
    the stars of the opened cake box, which go off in front of the child, come down on the cake
    beside her rather than on her."""
    return description(
        maxParticles=90, emissionRate=130, duration=0.5,
        life=1.1, lifeVariance=0.3,
        speed=520, speedVariance=120, angle=58, angleVariance=18,
        gravity=[0, -900], positionVariance=[20, 10],
        startSize=48, startSizeVariance=14, endSize=26, endSizeVariance=8,
        startSpin=0, startSpinVariance=180, endSpin=360, endSpinVariance=200,
        texture=tex.STAR, blend="normal", **colours(GOLD, end_alpha=40))


def fireworks(colour, variance) -> dict:
    """A fountain of sparks shot up from a corner of the room, fanning out as it rises and
    falling away like a willow. The game turns the two of a salvo 12 degrees towards the middle
    and shows them at scale 1.5. Drawn over the scene's colours (not added to them), so that
    they stay bright over the light walls of the rooms."""
    return description(
        maxParticles=300, emissionRate=170, duration=1.5,
        life=1.4, lifeVariance=0.3,
        speed=700, speedVariance=150, angle=90, angleVariance=16,
        gravity=[0, -520], positionVariance=[10, 0],
        tangentialAcceleration=0, tangentialAccelerationVariance=320,
        startSize=56, startSizeVariance=14, endSize=18, endSizeVariance=6,
        startSpin=0, startSpinVariance=45, endSpin=180, endSpinVariance=180,
        startColor=colour + [255], startColorVariance=variance + [0],
        endColor=colour + [0], endColorVariance=variance + [0],
        texture=tex.SPARK, blend="normal")


def particles() -> dict[str, dict]:
    return {
        GIFT_BOX_SPARKLE: gift_box_sparkle(),
        STAR_SHOWER: star_shower(),
        # Red, orange, gold, pink and magenta from the left; blue, sky and violet from the
        # right (clamped spreads, as for RAINBOW).
        FIREWORKS_LEFT: fireworks([255, 100, 90], [0, 200, 200]),
        FIREWORKS_RIGHT: fireworks([90, 120, 255], [200, 200, 0]),
    }
