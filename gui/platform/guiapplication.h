#pragma once

class QApplication;

// Names the application after the program's title and records the program's folder.
void InitialiserApplication(QApplication& app);
