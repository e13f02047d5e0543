"""The finale's effects: the child's rising hearts, the stars out of the opened box, the halo of
light round the card, and the show of each gift (hearts for the teddy bear, stars for the doll,
snow in the music box, stars from the toy train, a whirl for the pinwheel). The game emits the
gift shows for 4 s, the halo for 3.5 s, the hearts for 3 s and the box's stars for 0.6 s."""

from pictures import particle_textures as tex

from .common import BRIGHT, WARM, colours, description

CHILD_HEARTS = "Image/Particle/aiXin_2.plist"
BOX_STARS = "Image/Particle/gift_star.plist"
CARD_HALO = "Image/Particle/star_halo.plist"
TEDDY_HEARTS = "Image/Particle/ai_xin.plist"
DOLL_STARS = "Image/Particle/doll_star.plist"
MUSIC_BOX_SNOW = "Image/Particle/snow.plist"
TRAIN_STARS = "Image/Particle/train_star.plist"
PINWHEEL_WHIRL = "Image/Particle/feng_che.plist"

HEART_RED = ([255, 80, 130, 255], [0, 45, 40, 0])


def hearts(spread_x, rate) -> dict:
    """Hearts floating up and swaying, growing a little as they go."""
    return description(
        maxParticles=60, emissionRate=rate, duration=3.0,
        life=1.6, lifeVariance=0.3,
        speed=170, speedVariance=50, angle=90, angleVariance=30,
        gravity=[0, 30], positionVariance=[spread_x, 20],
        tangentialAcceleration=0, tangentialAccelerationVariance=60,
        startSize=40, startSizeVariance=12, endSize=64, endSizeVariance=14,
        startSpin=-15, startSpinVariance=15, endSpin=15, endSpinVariance=15,
        texture=tex.HEART, blend="normal", **colours(HEART_RED))


def box_stars() -> dict:
    """Gold and white stars leaping out of the opened box."""
    return description(
        maxParticles=90, emissionRate=130, duration=0.6,
        life=1.0, lifeVariance=0.25,
        speed=520, speedVariance=150, angle=90, angleVariance=35,
        gravity=[0, -750], positionVariance=[40, 10],
        startSize=40, startSizeVariance=12, endSize=20, endSizeVariance=6,
        startSpin=0, startSpinVariance=180, endSpin=360, endSpinVariance=180,
        startColor=[255, 225, 110, 255], startColorVariance=[0, 30, 110, 0],
        endColor=[255, 210, 80, 30],
        texture=tex.STAR, blend="normal")


def card_halo() -> dict:
    """A swirling ring of warm light: glints leave the middle, circle round it and fade as they
    widen, so that the brightest band lies round the card, not on it."""
    return description(
        maxParticles=220, emissionRate=70, duration=3.5,
        life=1.5, lifeVariance=0.2,
        speed=180, speedVariance=25, angle=90, angleVariance=180,
        tangentialAcceleration=120, tangentialAccelerationVariance=30,
        startSize=0, endSize=100, endSizeVariance=24,
        startSpin=0, startSpinVariance=45, endSpin=180, endSpinVariance=90,
        startColor=[255, 235, 170, 255], startColorVariance=[0, 20, 60, 0],
        endColor=[255, 200, 120, 0],
        texture=tex.SPARKLE, blend="additive")


def doll_stars() -> dict:
    """Pink and gold stars twinkling up all round the doll."""
    return description(
        maxParticles=60, emissionRate=22, duration=4.0,
        life=1.1, lifeVariance=0.3,
        speed=40, speedVariance=25, angle=90, angleVariance=40,
        gravity=[0, 40], positionVariance=[150, 170],
        startSize=44, startSizeVariance=14, endSize=0,
        startSpin=0, startSpinVariance=60, endSpin=180, endSpinVariance=90,
        startColor=[255, 170, 200, 255], startColorVariance=[0, 50, 60, 0],
        endColor=[255, 220, 120, 0],
        texture=tex.STAR, blend="normal")


def music_box_snow() -> dict:
    """Snowflakes drifting down inside the music box's glass."""
    return description(
        maxParticles=120, emissionRate=32, duration=4.0,
        life=1.6, lifeVariance=0.3,
        speed=120, speedVariance=30, angle=-90, angleVariance=15,
        gravity=[0, -20], positionVariance=[230, 10],
        startSize=32, startSizeVariance=8, endSize=24, endSizeVariance=6,
        startSpin=0, startSpinVariance=180, endSpin=90, endSpinVariance=180,
        startColor=[255, 255, 255, 255], startColorVariance=[0, 0, 0, 0],
        endColor=[225, 240, 255, 60],
        texture=tex.SNOWFLAKE, blend="normal")


def train_stars() -> dict:
    """Puffs of little stars from the toy train's chimney, left behind as it runs."""
    return description(
        maxParticles=60, emissionRate=24, duration=4.0,
        life=1.3, lifeVariance=0.3,
        speed=170, speedVariance=40, angle=115, angleVariance=18,
        gravity=[-90, 20], positionVariance=[8, 6],
        startSize=22, startSizeVariance=6, endSize=46, endSizeVariance=10,
        startSpin=0, startSpinVariance=90, endSpin=240, endSpinVariance=120,
        texture=tex.STAR, blend="normal", **colours(WARM))


def pinwheel_whirl() -> dict:
    """Glints of every colour spun out from the pinwheel's hub in a spiral."""
    return description(
        maxParticles=120, emissionRate=36, duration=4.0,
        life=1.4, lifeVariance=0.2,
        speed=110, speedVariance=20, angle=90, angleVariance=180,
        tangentialAcceleration=300, tangentialAccelerationVariance=40,
        radialAcceleration=40, positionVariance=[6, 6],
        startSize=30, startSizeVariance=8, endSize=52, endSizeVariance=12,
        startSpin=0, startSpinVariance=45, endSpin=270, endSpinVariance=90,
        texture=tex.SPARKLE, blend="normal", **colours(BRIGHT))


def particles() -> dict[str, dict]:
    return {
        CHILD_HEARTS: hearts(60, 24),
        TEDDY_HEARTS: hearts(90, 22),
        BOX_STARS: box_stars(),
        CARD_HALO: card_halo(),
        DOLL_STARS: doll_stars(),
        MUSIC_BOX_SNOW: music_box_snow(),
        TRAIN_STARS: train_stars(),
        PINWHEEL_WHIRL: pinwheel_whirl(),
    }
