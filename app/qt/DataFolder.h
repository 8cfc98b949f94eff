// Where the window finds the program's data files (the instructions page, the
// start-up sound).
#pragma once
#include <string>

namespace orvix::qtapp {

// The data folder of the program in programFolder: ../share/corvana-orvix as
// installed (/usr/bin beside /usr/share), else share/corvana-orvix as in the
// build's dist-linux/. Canonical; empty when neither folder exists.
std::string DataFolder(const std::string& programFolder);

}  // namespace orvix::qtapp
