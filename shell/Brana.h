#pragma once
// The teacher gate and the pupil gate: the one rule by which every guarded action asks
// for a password. A gate that needs its window creates it, shows it modally and deletes
// it when it closes; a gate that needs none grants access at once. Either way the outcome
// is left in stav().PristupPovoleny and returned; the caller drops its action without a
// message when it is false.

// Teacher gate. The window is shown while the teacher is not logged in. With
// `lenPriOchrane` (text editing, lesson editing, creating a missing content file, the
// integrity check) it is shown only while ChranitHeslom is set as well.
bool BranaUcitela(bool lenPriOchrane);

// Pupil gate: the pupil window while the open day's solutions are not unlocked.
bool BranaZiaka();
