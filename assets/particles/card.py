"""The greeting-card level's star burst, made as a sticker lands and as the card goes into its
envelope; the game emits it for 0.4 s at scale 0.7 or 1.5."""

from pictures import particle_textures as tex

from .common import WARM, colours, description

CARD_STARS = "Image/Particle/cardStar.plist"


def card_stars() -> dict:
    """A quick ring of little stars in warm colours, flung out and falling."""
    return description(
        maxParticles=70, emissionRate=160, duration=0.4,
        life=0.8, lifeVariance=0.2,
        speed=320, speedVariance=90, angle=90, angleVariance=180,
        gravity=[0, -380], positionVariance=[10, 10],
        startSize=36, startSizeVariance=10, endSize=14, endSizeVariance=4,
        startSpin=0, startSpinVariance=180, endSpin=270, endSpinVariance=180,
        texture=tex.STAR, blend="normal", **colours(WARM))


def particles() -> dict[str, dict]:
    return {CARD_STARS: card_stars()}
