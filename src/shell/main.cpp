#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tessavue");
    QApplication::setApplicationVersion(TESSAVUE_VERSION);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
