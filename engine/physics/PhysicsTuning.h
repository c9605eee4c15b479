#pragma once
// The settings the physics world gives Bullet, tuned for many small pieces
// coming to rest on a counter; bench_physics gives a bare Bullet world the
// full simulation's ones to compare against.
namespace engine::physics_tuning {

// The solver's passes over the contacts of a step in the full simulation,
// where every piece of a pile is simulated.
constexpr int SolverIterations = 8;
// With bodies held at rest, the pieces that move touch mostly held ones,
// which do not give: two passes settle them, and more make a piece landing on
// the held pile bounce and skid off its slope (over the shipped levels 8
// passes let some 350 pieces slide off the counter, 2 some 45; 4 passes
// some 110, with piles 20-35 % too tall). What two passes cost: a live pile
// solved in two passes sags instead of spreading, so the small coin piles of
// levels 2-9, which the full simulation spreads out by 2 cm a piece in the
// seconds after landing (the held pile by 1), stay 0.80-0.83 of its width
// whatever the resting rules; keeping more of them awake only flattens them.
constexpr int HeldSolverIterations = 2;
// Bodies are held at rest, and solved in the held passes, only while the world
// simulates more bodies than this (held ones included: what simulating the
// pile whole would cost, whatever is held), until they fall to the share
// below of it; 0 holds them at any count. The count of simulated bodies
// does not change when some are held, so holding does not switch itself off.
// Over the shipped levels (seeds 5-8, pile shape summed over the seeds
// against the full simulation's): a budget of 100 simulates levels 1-5 and
// 26-29 whole and brings levels 2-5 and 26-30 to the full simulation's shape
// (spread and height 0.91-1.03; held, 2-5 are 0.80-0.82 wide, 26-30 0.21-0.84
// high), while the worst level (about 25, held) stays at 0.57-0.62 ms a frame
// of thread CPU, 0.21 of the full simulation's (bench_frame's busiest level,
// whose first seconds are then simulated whole, 0.73 ms against 0.67 held
// throughout: within the bench's noise). Levels 6-9 stay 0.79-0.81
// wide: simulated whole they cost 0.58-0.91 ms, more than that worst level,
// and would become it at 0.8-0.9 of the full simulation's cost. A budget of
// 125 or 150 also simulates the note levels 31-33 or 31-36 whole, at
// 0.75-0.94 ms, with the same miss. Bodies track the cost only roughly: a
// note level costs about a third more per body than a coin level.
constexpr int HoldFromBodies = 100; // bodies
constexpr float HoldReleaseShare = 0.75f;
// A body that has stayed this slow for this long is still: in a pile it would
// only jitter.
constexpr float SleepLinear = 0.15f; // m/s
constexpr float SleepAngular = 0.6f; // rad/s
constexpr float SleepAfter = 0.15f;  // seconds of rest
// A body lying under another may turn this fast in its jitter and still
// count as still (see PhysicsWorld's PressedStill).
constexpr float CoveredSleepAngular = 2.0f; // rad/s
// A contact whose normal is this near the vertical (its cosine) is one body
// lying on another.
constexpr float LiesOnFrom = 0.7f;
// Overlaps deeper than this are undone by split impulse (all of them: Bullet's
// 4 cm is many layers of a pile of thin pieces, and a shallower overlap undone
// by a velocity keeps every piece in it jittering, too fast to come to rest).
constexpr float SplitImpulseFrom = 0; // m of overlap
// Bullet's 2 cm suits pieces of metres; pieces a few millimetres thin, piled,
// would each keep contacts and pairs with every piece within 2 cm of it.
constexpr float ContactDistance = 0.005f; // m
// The broadphase pads each moving body's box by this much so that it need not
// refresh it on every small move. Bullet's 5 cm is twice a note's width in a
// pile a few millimetres per layer: every awake piece then paired with some
// 170 others and each step ran a box test on every pair. A pad as small as
// the contact distance keeps the pairs to the pieces really near.
constexpr float BroadphaseMargin = 0.005f; // m
// A body held at rest is woken by a contact that takes a push worth this
// change of its speed: a hit, rather than a piece settling on it. A woken
// piece gives under the hit as the pile it stands for would. A piece landing
// on a held pile from the spawners' height gives a push of about 3 m/s to the
// bodies it lands on, shared between them; at 1 m/s most of those shares
// wake nothing, the pile does not give, and the piece skids down its slope:
// on the big coin levels (15-25) the pile came out 15-20 % wider than the
// full simulation's, with a skirt of coins far out, and 7-17 coins a seed
// slid off the counter over levels 1-40. At 0.7 m/s (with the damping below)
// the pile's width on those levels is within 10 % and 0-6 coins leave, for
// the same cost; 0.5 m/s matches as well but wakes so much more that the
// worst level costs 1.0-1.5 ms a frame instead of 0.7.
constexpr float WakeSpeed = 0.7f; // m/s
// A held sheet (see SheetThinness) takes a push over its whole face and is
// woken from this. Woken from 0.7 m/s, the notes of levels 29-33 were
// knocked flat, their piles 0.7-0.8 of the full simulation's height; from
// 1 m/s levels 31-40 are within 15 %.
constexpr float SheetWakeSpeed = 1.0f; // m/s
// A body lying under others is held only in a settled pose: flat, a face
// within this angle of the level, or leaning on at least two bodies. A piece
// caught mid-tilt would make a steep, stiff pile that others skid off. Held
// to 5 degrees and no leaning, coins stay awake too long: their piles sag
// to 0.7 of the full simulation's height and the worst level costs 1.5 ms.
constexpr float SettledTilt = 20; // degrees
constexpr int LeansOnAtLeast = 2; // bodies it lies on
// A held body cannot give under a piece that lands or slides on it as the
// moving pile it stands for does; a piece touching one loses this share of
// its motion each step instead, and comes to rest on the pile rather than
// skidding down its side. Without it the coin piles of levels 15-25 come out
// 20 % wider than the full simulation's and some 30 coins a seed slide off
// the counter; at 5 % they were 15-20 % wider and 7-17 left; at 10 % (with
// the wake speed above) they are within 10 % and 0-6 leave; at 15 % the
// piles grow 15-20 % too tall.
constexpr float HeldContactDamping = 0.1f; // per step
// A sheet is a body whose thinnest side is under this share of its middle
// one (paper, 0.006 by 0.095 m: 0.06; the thinnest coin, 0.014 by 0.075 m:
// 0.19). A sheet under others is held only lying within this angle of the
// level, and never for leaning on two bodies. Held at up to 20 degrees, or
// leaning, half the notes of the heaviest level lay tilted over 10 degrees
// (in the full simulation 8 %) and the pile stood 2.5 times as high as the
// full simulation's on the same footprint; at 5 degrees it stands 2.0 times
// as high (1.9 with the sheets' wake speed), and levels 37 and 40 come
// within 15 %. Sheets held only flat also when nothing lies on them bring
// the heaviest level to 1.5 times, but at 2.7 ms a frame.
constexpr float SheetThinness = 0.08f;
constexpr float SheetSettledTilt = 5; // degrees

} // namespace engine::physics_tuning
