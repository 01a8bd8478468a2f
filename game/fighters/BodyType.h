#pragma once

// The struck body part; the values are the damage divisors.
enum class BodyType { Head = 15, Spine = 20, ArmLeg = 25 };
