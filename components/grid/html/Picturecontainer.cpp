// THTMLPicture: the bytes of one image file, decoded by Qt's image readers, with the GIF frame
// scan, frame selection and the animation clock.
#include "components/grid/html/Picturecontainer.h"
#include "components/grid/html/PictureSize.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <new>

const char* const SPictureNoMemory = "Could not allocate memory for image";
const char* const SPictureNoStream = "Could not create image stream";
const char* const SPictureEmptyStream = "Empty image stream created";
const char* const SPictureInvalidFormat = "Could not load image. Invalid format";
const char* const SPictureNotLoaded = "Could not load image";

namespace {

// The formats a picture shows; other readers Qt may carry (XPM, SVG ...) are not offered data.
const char* const kPictureFormats[] = {"bmp", "jpeg", "jpg", "gif", "ico", "png"};

struct PictureResources {
    QHash<QString, QString> ByName;
    QHash<int, QString> ByID;
};

PictureResources& PictureResourceTable()
{
    static PictureResources table;
    return table;
}

// The platform's multiply-then-divide: rounded half away from zero, -1 for a zero divisor.
int PictureMulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const qint64 n = qint64(a) * b;
    const qint64 half = std::abs(qint64(c)) / 2;
    const qint64 q = ((n < 0) != (c < 0)) ? (n - (n < 0 ? half : -half)) / c : (n + (n < 0 ? -half : half)) / c;
    return int(std::clamp<qint64>(q, INT_MIN, INT_MAX));
}

quint8 PictureByte(const QByteArray& data, qsizetype p)
{
    return p >= 0 && p < data.size() ? quint8(data[p]) : 0;
}

quint16 PictureWord(const QByteArray& data, qsizetype p)
{
    return quint16(PictureByte(data, p) | (PictureByte(data, p + 1) << 8));
}

// The offsets of the frame marks: a graphic control extension (21h F9h 04h) directly followed,
// at p + 8, by an image descriptor (2Ch), with p + 9 inside the data.
std::vector<qsizetype> GifFrameMarks(const QByteArray& data)
{
    std::vector<qsizetype> marks;
    const qsizetype size = data.size();
    const char* d = data.constData();
    for (qsizetype p = 0; p + 9 < size; ++p) {
        if (quint8(d[p]) == 0x21 && quint8(d[p + 1]) == 0xF9 && quint8(d[p + 2]) == 0x04 && quint8(d[p + 8]) == 0x2C)
            marks.push_back(p);
    }
    return marks;
}

bool PictureFormatShown(const QByteArray& format)
{
    const QByteArray f = format.toLower();
    return std::any_of(std::begin(kPictureFormats), std::end(kPictureFormats),
                       [&](const char* known) { return f == known; });
}

// Qt's readers refuse to allocate an image past the process's allocation limit. For the length
// of a picture's decoding it is lowered to the picture bound, so that a decoder that meets a
// size its header did not declare still cannot build more; it is put back after. (Pictures are
// decoded on the thread that shows them.)
class TDecodeBound {
public:
    explicit TDecodeBound(qint64 maxBytes) : Saved(QImageReader::allocationLimit())
    {
        const int mb = int((maxBytes + (1 << 20) - 1) >> 20);
        if (Saved == 0 || Saved > mb)
            QImageReader::setAllocationLimit(mb);
    }
    ~TDecodeBound() { QImageReader::setAllocationLimit(Saved); }
    TDecodeBound(const TDecodeBound&) = delete;
    TDecodeBound& operator=(const TDecodeBound&) = delete;

private:
    int Saved;
};

QByteArray PictureStreamBytes(QIODevice* Stream)
{
    if (!Stream->isSequential())
        Stream->seek(0);
    return Stream->readAll();
}

} // namespace

void RegisterPictureResource(const QString& Name, const QString& Path)
{
    PictureResourceTable().ByName.insert(Name.toUpper(), Path);
}

void RegisterPictureResource(int ResID, const QString& Path)
{
    PictureResourceTable().ByID.insert(ResID, Path);
}

THTMLPicture::THTMLPicture(QObject* Parent) : QObject(Parent) {}

THTMLPicture::~THTMLPicture() = default;

void THTMLPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

void THTMLPicture::ResetReader()
{
    FReader.reset();
    FReaderBuffer.reset();
    FReaderImages = 0;
    FReaderLast = QImage();
}

void THTMLPicture::TakeData(QByteArray Data)
{
    ResetReader();
    FDataStream = std::move(Data);
    // Other data has other frames: the count is taken again and the frame kept inside it.
    FFrameCount = -1;
    FFrame = ClampedFrame(FFrame);
    FIsEmpty = false;
    LoadPicture();
}

int THTMLPicture::ClampedFrame(int Value) const
{
    return std::clamp(Value, 1, std::max(1, GetFrameCount()));
}

QImage THTMLPicture::DecodeImage(int Wanted)
{
    if (FReader && FReaderImages == Wanted)
        return FReaderLast;
    if (!FReader || FReaderImages > Wanted) {
        ResetReader();
        try {
            FReaderBuffer = std::make_unique<QBuffer>();
            FReaderBuffer->setData(FDataStream);
            FReader = std::make_unique<QImageReader>();
        } catch (const std::bad_alloc&) {
            ResetReader();
            throw std::runtime_error(SPictureNoMemory);
        }
        if (!FReaderBuffer->open(QIODevice::ReadOnly)) {
            ResetReader();
            throw std::runtime_error(SPictureNoStream);
        }
        const QByteArray format = QImageReader::imageFormat(FReaderBuffer.get());
        FReaderBuffer->seek(0);
        if (!PictureFormatShown(format)) {
            ResetReader();
            return QImage();
        }
        FReader->setDevice(FReaderBuffer.get());
        FReader->setFormat(format);
        // The size the image will be decoded to is known from the headers before a pixel is
        // decoded (for an icon the size of the PNG an entry holds, for a GIF its screen, not
        // what the reader reports): a picture beyond the bound is never decoded, nor one whose
        // headers do not tell its size.
        const QSize decoded = DecodedPictureSize(format, FDataStream, *FReader);
        if (!decoded.isValid()) {
            ResetReader();
            return QImage();
        }
        if (qint64(decoded.width()) * decoded.height() > MaxPixels) {
            ResetReader();
            DropDecoded();
            throw std::runtime_error(SPictureNoMemory);
        }
    }
    // Images are read in order, so a GIF's frames are composed with their disposal; a reader
    // that finds fewer images than wanted leaves the last one it found.
    const TDecodeBound bound(MaxPixels * 4);
    while (FReaderImages < Wanted) {
        QImage image;
        if (!FReader->read(&image) || image.isNull())
            break;
        FReaderLast = std::move(image);
        ++FReaderImages;
    }
    if (FReaderImages == 0) {
        ResetReader();
        return QImage();
    }
    return FReaderLast;
}

void THTMLPicture::LoadPicture()
{
    FScreenWidth = 0;
    FScreenHeight = 0;
    int wanted = 1;
    if (IsGIFFile() && GetFrameCount() >= 1) {
        FScreenWidth = PictureWord(FDataStream, 6);
        FScreenHeight = PictureWord(FDataStream, 8);
        wanted = ClampedFrame(FFrame);
    }
    QImage image = DecodeImage(wanted);
    DropDecoded();
    if (image.isNull())
        throw std::runtime_error(SPictureInvalidFormat);
    FDecoded = std::move(image);
    // A decoded image's pixels are its size at 96 dpi, kept as hundredths of a millimetre.
    FHimetricWidth = PictureMulDiv(FDecoded.width(), 2540, 96);
    FHimetricHeight = PictureMulDiv(FDecoded.height(), 2540, 96);
}

void THTMLPicture::DropDecoded()
{
    FDecoded = QImage();
    FHimetricWidth = 0;
    FHimetricHeight = 0;
}

qint64 THTMLPicture::HeldBytes() const
{
    return FDataStream.size() + FDecoded.sizeInBytes();
}

void THTMLPicture::Assign(const QObject* Source)
{
    FIsEmpty = true;
    FDecoded = QImage();
    FHimetricWidth = 0;
    FHimetricHeight = 0;
    FFrameCount = -1;
    FNextFrameTime = -1;
    FTickCount = -1;
    const auto* picture = dynamic_cast<const THTMLPicture*>(Source);
    try {
        SetFrame(1);
    } catch (const std::runtime_error&) {
        // Bytes about to be replaced or cleared need not decode: only a kept one may raise.
        if (Source && !picture)
            throw;
    }
    if (!Source) {
        ResetReader();
        FDecoded = QImage();
        FDataStream.clear();
        return;
    }
    if (!picture)
        return;
    TakeData(picture->FDataStream);
    Changed();
}

void THTMLPicture::Draw(QPainter* Canvas, const QRect& Rect) const
{
    if (!Canvas || FIsEmpty || FDecoded.isNull())
        return;
    if (FStretch) {
        Canvas->drawImage(Rect, FDecoded);
        return;
    }
    const QPaintDevice* device = Canvas->device();
    const int dpiX = device ? device->logicalDpiX() : 96;
    const int dpiY = device ? device->logicalDpiY() : 96;
    const int w = PictureMulDiv(FHimetricWidth, dpiX, 2540);
    const int h = PictureMulDiv(FHimetricHeight, dpiY, 2540);
    Canvas->drawImage(QRect(Rect.left(), Rect.top(), w, h), FDecoded);
}

int THTMLPicture::GetWidth() const
{
    return FDecoded.isNull() ? 0 : PictureMulDiv(FHimetricWidth, FLogPixelsX, 2540);
}

int THTMLPicture::GetHeight() const
{
    return FDecoded.isNull() ? 0 : PictureMulDiv(FHimetricHeight, FLogPixelsY, 2540);
}

void THTMLPicture::LoadFromStream(QIODevice* Stream)
{
    if (!Stream)
        return;
    ReadData(Stream);
    Changed();
}

void THTMLPicture::ReadData(QIODevice* Stream)
{
    if (!Stream)
        return;
    TakeData(PictureStreamBytes(Stream));
}

void THTMLPicture::SaveToStream(QIODevice* Stream) const
{
    WriteData(Stream);
}

void THTMLPicture::WriteData(QIODevice* Stream) const
{
    if (Stream)
        Stream->write(FDataStream);
}

void THTMLPicture::LoadFromFile(const QString& FileName)
{
    // A pipe or device named as a picture is refused, never waited on; a file over the bound is
    // never read.
    QByteArray bytes;
    if (!platform::ReadRegularFile(FileName, &bytes, nullptr, MaxFileSize)) {
        FIsEmpty = true;
        return;
    }
    try {
        TakeData(bytes);
        Changed();
    } catch (const std::exception&) {
        FIsEmpty = true;
    }
}

void THTMLPicture::LoadFromResourceName(const QString& Name)
{
    const auto& byName = PictureResourceTable().ByName;
    const auto it = byName.constFind(Name.toUpper());
    if (it == byName.constEnd())
        return;
    QFile file(*it);
    if (!file.open(QIODevice::ReadOnly))
        return;
    LoadFromStream(&file);
}

void THTMLPicture::LoadFromResourceID(int ResID)
{
    const auto& byID = PictureResourceTable().ByID;
    const auto it = byID.constFind(ResID);
    QFile file(it == byID.constEnd() ? QString() : *it);
    if (it == byID.constEnd() || !file.open(QIODevice::ReadOnly))
        throw EResNotFound("Resource " + std::to_string(ResID) + " not found");
    LoadFromStream(&file);
}

void THTMLPicture::LoadFromURL(const QString& URL)
{
    const QString upper = URL.toUpper();
    if (upper.startsWith(QLatin1String("RES://"))) {
        FID = upper;
        const QString name = upper.mid(6);
        if (!name.isEmpty())
            LoadFromResourceName(name);
    } else if (upper.startsWith(QLatin1String("FILE://"))) {
        FID = upper;
        // Only the ID is upper-cased: the path is loaded as written (file names keep their case).
        const QString path = URL.mid(7);
        if (!path.isEmpty())
            LoadFromFile(path);
    } else if (FAsynch) {
        if (!FDownloadBusy) {
            FDownloadURL = upper;
            FDownloadBusy = true;
        }
    } else {
        FDownloadURL = upper;
        FID = upper;
    }
}

bool THTMLPicture::IsGIFFile() const
{
    return FDataStream.size() >= 5 && FDataStream.startsWith("GIF8");
}

int THTMLPicture::GetFrameCount() const
{
    if (FFrameCount != -1)
        return FFrameCount;
    if (!IsGIFFile())
        return -1;
    FFrameCount = int(GifFrameMarks(FDataStream).size());
    return FFrameCount;
}

int THTMLPicture::GetFrameTime(int FrameNo) const
{
    if (!IsGIFFile() || FrameNo < 1)
        return -1;
    const std::vector<qsizetype> marks = GifFrameMarks(FDataStream);
    if (FrameNo > int(marks.size()))
        return -1;
    return PictureWord(FDataStream, marks[size_t(FrameNo - 1)] + 4);
}

int THTMLPicture::GetMaxWidth() const
{
    if (FDecoded.isNull())
        return 0;
    return FScreenWidth != 0 ? FScreenWidth : GetWidth();
}

int THTMLPicture::GetMaxHeight() const
{
    if (FDecoded.isNull())
        return 0;
    return FScreenHeight != 0 ? FScreenHeight : GetHeight();
}

void THTMLPicture::SetFrame(int Value)
{
    FFrame = ClampedFrame(Value);
    if (FDataStream.isEmpty())
        return;
    LoadPicture();
    if (OnFrameChange)
        OnFrameChange(this);
}

void THTMLPicture::FrameNext()
{
    FFrame = FFrame >= GetFrameCount() ? 1 : FFrame + 1;
}

void THTMLPicture::FramePrev()
{
    FFrame = FFrame <= 1 ? std::max(1, GetFrameCount()) : FFrame - 1;
}

bool THTMLPicture::Step()
{
    if (GetFrameCount() < 2 || FIsEmpty)
        return false;
    if (FNextFrameTime == -1)
        FNextFrameTime = GetFrameTime(FFrame);
    bool changed = false;
    if (FTickCount * 10 >= FNextFrameTime) {
        FrameNext();
        LoadPicture();
        FNextFrameTime += GetFrameTime(FFrame);
        changed = true;
    }
    ++FTickCount;
    return changed;
}

void THTMLPicture::DownLoadProgress(quint32 dwSize, quint32 dwTotSize)
{
    if (OnDownLoadProgress)
        OnDownLoadProgress(this, dwSize, dwTotSize);
}

void THTMLPicture::DownLoadCancel(bool& Cancel)
{
    if (OnDownLoadCancel)
        OnDownLoadCancel(this, Cancel);
}

void THTMLPicture::DownLoadComplete()
{
    if (OnDownLoadComplete)
        OnDownLoadComplete(this);
}

void THTMLPicture::DownLoadError(const QString& err)
{
    if (OnDownLoadError)
        OnDownLoadError(this, err);
}
