#pragma once

class QDateEdit;

// A date edit of the dialogs: the process's short date format, and a drop-down calendar in
// Italian like that of the guest card's dates.
void SetupDateEdit(QDateEdit* edit);
