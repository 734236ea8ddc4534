#pragma once
// The program's identity, shared by the window and the command line.

// The program's reverse-domain identity: the name of its launcher, icon and catalogue entry.
inline constexpr char IdentifiantBureau[] = "org.kormalix.kormalix";
