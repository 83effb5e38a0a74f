// TAboutDlg: the "About Tessarine" dialog: the program picture, the version and the system
// figures, refreshed once a second while the dialog is shown.
#include "about/About.h"

#include "cg/ProgramVersion.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QOpenGLContext>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <GL/gl.h>

#include <algorithm>

namespace {
// The designed client size; LayOutLines adds to its height whatever the system box has to grow,
// and never takes any away.
constexpr QSize ClientSize(625, 363);
constexpr int RefreshInterval = 1000; // ms
// Also the right inset: a line is the box's width less twice this. With the box's 609 pixels, that
// gives 581.
constexpr int LabelLeft = 14;

// The designed tops of the four lines in the box, and the box's and the OK button's places.
constexpr int LineTops[] = {18, 37, 55, 74};
constexpr QRect SystemBoxGeometry(8, 216, 609, 97);
constexpr QPoint OkButtonPos(536, 328);
// The room kept under the last line. The box grows only when the last line plus this margin no
// longer fits in its designed 97 pixels.
constexpr int BoxBottomMargin = 6;

// glGetString gives null when it cannot answer, for example without a current context. Null
// becomes an empty optional, which OpenGLLine shows as FigureUnavailable.
std::optional<QString> DriverString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    if (!text)
        return std::nullopt;
    return QString::fromLatin1(text);
}
} // namespace

TAboutDlg::TAboutDlg(const QPixmap& picture, QWidget* parent,
                     std::unique_ptr<TSysFigureSource> source)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), Figures(std::move(source)) {
    setObjectName("AboutDlg");
    setWindowTitle("About Tessarine");
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(ClientSize);

    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setGeometry(8, 8, 321, 201);
    image->setScaledContents(true);
    image->setPixmap(picture);

    auto* programBox = new QGroupBox("Program Information", this);
    programBox->setObjectName("GroupBox2");
    programBox->setGeometry(336, 8, 281, 201);
    auto* programLayout = new QVBoxLayout(programBox);
    auto* versionCaption = new QLabel("Version", programBox);
    versionCaption->setObjectName("Label1");
    auto* version = new QLabel(ProgramVersion(), programBox);
    version->setObjectName("Label2");
    programLayout->addStretch();
    programLayout->addWidget(versionCaption, 0, Qt::AlignHCenter);
    programLayout->addWidget(version, 0, Qt::AlignHCenter);
    programLayout->addStretch();

    auto* systemBox = new QGroupBox("System Information", this);
    systemBox->setObjectName("GroupBox1");
    systemBox->setGeometry(SystemBoxGeometry);
    GroupBox1 = systemBox;
    // The labels get no geometry here; LayOutLines places them. Word wrap makes heightForWidth
    // report the height of every row a long text needs.
    const auto addLine = [&](const char* name, const char* text) {
        auto* label = new QLabel(text, systemBox);
        label->setObjectName(name);
        label->setWordWrap(true);
        return label;
    };
    lblMemory = addLine("lblMemory", "Free Memory");
    lblDisk = addLine("lblDisk", "Free Disk");
    lblResources = addLine("lblResources", "Resources");
    lblOpenGL = addLine("lblOpenGL", "OpenGL");

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button1");
    ok->setGeometry(QRect(OkButtonPos, QSize(75, 25)));
    Button1 = ok;
    // Runs only once all four labels and Button1 exist, because it sizes the labels and moves the
    // button.
    LayOutLines();
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(RefreshInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // FormCreate: the figures are refreshed only while the dialog is shown.
    Timer1->stop();
}

// DriverStringsRead is also set by a direct SetDriverStrings call, so after one no context is ever
// asked.
void TAboutDlg::ReadDriverStrings() {
    if (DriverStringsRead || !QOpenGLContext::currentContext())
        return;
    SetDriverStrings(DriverString(GL_VENDOR), DriverString(GL_RENDERER), DriverString(GL_VERSION));
}

// May be called again: each call replaces all three strings and lays the lines out anew.
void TAboutDlg::SetDriverStrings(std::optional<QString> vendor, std::optional<QString> renderer,
                                 std::optional<QString> version) {
    Vendor = std::move(vendor);
    Renderer = std::move(renderer);
    Version = std::move(version);
    DriverStringsRead = true;
    FillLabels();
}

void TAboutDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after a minimize.
    // Only a show requested by the program recentres the dialog and restarts the timer.
    if (!event->spontaneous())
        FormShow();
}

void TAboutDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose(); // however the dialog went: OK, Escape or the close box
}

void TAboutDlg::FormShow() {
    // Centres on the parent's screen when there is a parent. For a 1920 x 1080 screen at the
    // origin, the centres are (959,539) and (312,181), so the dialog moves to (647,358).
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen)
        move(screen->geometry().center() - rect().center());
    // The first tick comes 1000 ms from now. The Refresh below makes the figures current at once,
    // not those read at construction.
    Timer1->start();
    Figures.Refresh();
    FillLabels();
}

void TAboutDlg::FormClose() {
    Timer1->stop();
}

void TAboutDlg::Timer1Timer() {
    Figures.Refresh();
    FillLabels();
}

// Before any driver strings are read, the three optionals are empty, so the OpenGL line shows n/a
// for each. New texts can wrap into a different number of rows, hence the layout pass.
void TAboutDlg::FillLabels() {
    lblMemory->setText(Figures.MemoryLine());
    lblDisk->setText(Figures.DiskLine());
    lblResources->setText(Figures.ResourcesLine());
    lblOpenGL->setText(OpenGLLine(Vendor, Renderer, Version));
    LayOutLines();
}

void TAboutDlg::LayOutLines() {
    const int width = GroupBox1->width() - 2 * LabelLeft;
    int bottom = 0, i = 0;
    for (QLabel* line : {lblMemory, lblDisk, lblResources, lblOpenGL}) {
        // A line keeps its designed top unless the line above ends too low. For example, a two-row
        // line at 18 that is 32 pixels high ends at 50, so the next line starts at 52, not 37.
        const int top = std::max(LineTops[i++], bottom + 2);
        line->setGeometry(LabelLeft, top, width, line->heightForWidth(width));
        bottom = line->geometry().bottom() + 1;
    }
    // Measured against the designed constants, not the current sizes, so repeated calls do not add
    // up. A last line ending at 110 gives a grow of 19: box 116 high, OK at y 347, dialog 382
    // high.
    const int grow = std::max(0, bottom + BoxBottomMargin - SystemBoxGeometry.height());
    GroupBox1->resize(SystemBoxGeometry.width(), SystemBoxGeometry.height() + grow);
    Button1->move(OkButtonPos + QPoint(0, grow));
    setFixedSize(ClientSize + QSize(0, grow));
}
