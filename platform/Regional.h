#pragma once
// The user's regional decimal separator, as one Windows-1252 byte.

// The decimal separator of the system locale, read at the first call and kept; '.' when the
// locale's separator is not a single Windows-1252 character.
char SeparateurDecimal();

// Replaces the separator (at start-up, or in tests).
void DefinitSeparateurDecimal(char Separateur);
