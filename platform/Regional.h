#pragma once
// The user's regional decimal separator, as one Latin-1 character (FormatFloat writes it in
// UTF-8).

// The decimal separator of the system locale, read at the first call and kept; '.' when the
// locale's separator is not a single printable Latin-1 character.
char SeparateurDecimal();

// Replaces the separator (at start-up, or in tests).
void DefinitSeparateurDecimal(char Separateur);
