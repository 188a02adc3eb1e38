#pragma once
// Marks a public field of a SaveData component that the save leaves out (authored references,
// for instance). It is given where the class lists its fields:
//   .Add("upgradePanel", &UpgradeSaveData::upgradePanel, NotSaved{})

namespace zorvik {

struct NotSaved {};

}  // namespace zorvik
