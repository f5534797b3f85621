#pragma once
// The pictures the grid's HTML shows: THTMLPicture keeps the undecoded bytes of one image file
// (BMP, JPEG, GIF, ICO, PNG) and decodes them with Qt's image readers; for a GIF it also counts
// the frames by a byte scan, reads each frame's delay, shows a chosen frame and steps through
// them. Three holders keep such pictures: THTMLPictureCache (the pictures the HTML renderer
// loaded itself from a source text, found again by that text), TPictureContainer (named pictures
// a window gives the grid) and THTMLImage (a widget that shows one picture at a chosen place).
//
// What callers rely on:
// - A picture is Empty until a load succeeds. Width and Height are its size at LogPixelsX and
//   LogPixelsY (a decoded image's pixels count as its size at 96 dpi); GetMaxWidth and
//   GetMaxHeight are the room an animated GIF needs (its logical screen); all are 0 while there
//   is no decoded image. Draw paints at the target device's resolution, or fills the rectangle
//   with Stretch.
// - Loading from a stream, a resource or a picture raises the decoding texts (std::runtime_error)
//   for data no reader takes; the picture then has no decoded image and draws nothing.
//   LoadFromFile never raises: every failure leaves an empty picture.
// - A picture file is read only when it is a regular file of at most MaxFileSize (16 MB) bytes,
//   judged by the opened file's size before a byte is read and enforced while reading; anything
//   else (a larger file, a sparse file claiming gigabytes, /proc/kcore, a pipe or a device) shows
//   as a missing picture at once. A cell draws a picture at its natural size in one row, so 16 MB
//   of image file is already far more than a cell shows (a 16 MB PNG or JPEG decodes to tens of
//   megapixels); Qt's readers would take files up to their 256 MB image bound, and a table from
//   a stranger whose cell names a huge file would then stall the window and fill the memory.
// - A small file may still declare a huge image (a 120 KB PNG of 5,600 x 5,600 decodes to 125
//   MB). An image that would decode to more than MaxPixels (16 megapixels, 64 MB at 32 bits a
//   pixel: four times a 2560 x 1600 screen, far more than a cell shows) is refused before a pixel
//   is decoded. The size is the one decoded, taken from the headers (PictureSize.h): for an icon
//   or cursor the PNG an entry holds, whatever its directory states, for a GIF its screen. A
//   picture whose headers do not tell that size is not decoded either. Such a picture raises
//   SPictureNoMemory (SPictureInvalidFormat when the size is unknown) and has no decoded image,
//   so from a file or an address it shows as a missing picture. While a picture decodes, Qt's
//   allocation limit is lowered to the same 64 MB, so a decoder cannot build more whatever its
//   header said (a 16-bit PNG, decoded at 64 bits a pixel, is so refused beyond 8 megapixels).
// - Frame numbers and delays come from the byte scan (a frame is a graphic control extension
//   directly followed by an image descriptor); the picture of frame N is the N-th image Qt's GIF
//   reader composes (earlier frames applied with their disposal), or its last image when it
//   finds fewer. Frame stays within 1..FrameCount; the frame count is counted again after every
//   load.
// - Resource names ("RES://NAME", LoadFromResourceName) are the names the program registers with
//   RegisterPictureResource, compared without case; a source that is neither "RES://" nor
//   "FILE://" is never fetched (no network is used). With Asynch it only marks the picture
//   DownloadBusy with its DownloadURL, and later remote sources are ignored; no worker thread is
//   started for it, since one would have nothing to do, and a thread that nobody waits for can
//   still be ending while the application object and the statics go (a crash on the way out of
//   a program whose last step loaded such a picture).
// - FindPicture of the cache compares the given text exactly with the upper-cased source text;
//   FindPicture of the container compares the upper-cased item name with the text as given. So
//   callers pass upper-cased texts to both. The renderer finds its pictures by address instead
//   (FindAddress, with a key it makes: a file by its canonical path, compared with its case), so
//   that one file is one picture however its address is spelt, and two files whose names differ
//   only in case are two pictures.
// - The cache holds at most MaxHeldBytes (256 MB) of file bytes and decoded images together,
//   room for three pictures at the picture bound with their files: a picture added beyond it
//   drops the least recently used others first (it is loaded again when next shown).
#include "components/grid/core/ProutilDraw.h" // EResNotFound

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QBuffer;
class QIODevice;
class QImageReader;
class QPainter;

using TPictureNotifyEvent = std::function<void(QObject* Sender)>;
using TDownloadProgressEvent = std::function<void(QObject* Sender, quint32 dwSize, quint32 dwTotSize)>;
using TDownloadCancelEvent = std::function<void(QObject* Sender, bool& Cancel)>;
using TDownloadCompleteEvent = std::function<void(QObject* Sender)>;
using TDownloadErrorEvent = std::function<void(QObject* Sender, const QString& err)>;

// An Assign from an object of the wrong class.
class EInvalidCast : public std::runtime_error {
public:
    EInvalidCast() : std::runtime_error("Invalid class typecast") {}
};

// The program's picture resources: a name (compared without case) or a number bound to a file
// Qt opens, as a rule a Qt resource path (":/pictures/logo.png"). A later binding replaces one.
void RegisterPictureResource(const QString& Name, const QString& Path);
void RegisterPictureResource(int ResID, const QString& Path);

// The texts a failed decoding raises.
extern const char* const SPictureNoMemory;      // "Could not allocate memory for image"
extern const char* const SPictureNoStream;      // "Could not create image stream"
extern const char* const SPictureEmptyStream;   // "Empty image stream created"
extern const char* const SPictureInvalidFormat; // "Could not load image. Invalid format"
extern const char* const SPictureNotLoaded;     // "Could not load image"

class THTMLPicture : public QObject {
public:
    explicit THTMLPicture(QObject* Parent = nullptr);
    ~THTMLPicture() override;

    // Resets the frame state, then copies a THTMLPicture's bytes and decodes them; a null Source
    // clears the bytes; any other class is ignored.
    void Assign(const QObject* Source);
    void Draw(QPainter* Canvas, const QRect& Rect) const;
    bool Empty() const { return GetEmpty(); }
    bool GetEmpty() const { return FIsEmpty; }
    int Width() const { return GetWidth(); }
    int Height() const { return GetHeight(); }
    int GetWidth() const;
    int GetHeight() const;
    // A picture's size is its image's; these do nothing.
    void SetWidth(int) {}
    void SetHeight(int) {}
    void LoadFromStream(QIODevice* Stream);
    void SaveToStream(QIODevice* Stream) const;
    void ReadData(QIODevice* Stream);
    void WriteData(QIODevice* Stream) const;
    // The largest picture file LoadFromFile reads (see above).
    static constexpr qint64 MaxFileSize = qint64(16) << 20;
    // The most pixels a picture's image may declare: 16 megapixels (see above).
    static constexpr qint64 MaxPixels = qint64(16) << 20;
    // The memory the picture holds: its file's bytes and its decoded image.
    qint64 HeldBytes() const;
    void LoadFromFile(const QString& FileName);
    // The registered resource Name; nothing when none is registered under it.
    void LoadFromResourceName(const QString& Name);
    // The registered resource ResID; raises EResNotFound when none is.
    void LoadFromResourceID(int ResID);
    void LoadFromURL(const QString& URL);

    bool IsGIFFile() const;
    int GetFrameCount() const;
    int FrameCount() const { return GetFrameCount(); }
    // The delay of frame FrameNo (1-based) in hundredths of a second, or -1.
    int GetFrameTime(int FrameNo) const;
    int GetMaxWidth() const;
    int GetMaxHeight() const;
    int Frame() const { return FFrame; }
    void SetFrame(int Value);
    void FrameNext();
    void FramePrev();
    // One animation tick (ten delay units); true when the shown frame changed.
    bool Step();

    void DownLoadProgress(quint32 dwSize, quint32 dwTotSize);
    void DownLoadCancel(bool& Cancel);
    void DownLoadComplete();
    void DownLoadError(const QString& err);

    const QByteArray& DataStream() const { return FDataStream; }
    // The decoded image (the current frame of a GIF); null when there is none.
    const QImage& DecodedPicture() const { return FDecoded; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value) { FStretch = Value; }
    int LogPixelsX() const { return FLogPixelsX; }
    int LogPixelsY() const { return FLogPixelsY; }
    void SetLogPixelsX(int Value) { FLogPixelsX = Value; }
    void SetLogPixelsY(int Value) { FLogPixelsY = Value; }
    QString DownloadURL() const { return FDownloadURL; }
    QString ID() const { return FID; }
    void SetID(const QString& Value) { FID = Value; }
    bool Asynch() const { return FAsynch; }
    void SetAsynch(bool Value) { FAsynch = Value; }
    bool DownloadBusy() const { return FDownloadBusy; }
    quint16 ScreenWidth() const { return FScreenWidth; }
    quint16 ScreenHeight() const { return FScreenHeight; }
    int NextFrameTime() const { return FNextFrameTime; }
    int TickCount() const { return FTickCount; }

    TPictureNotifyEvent OnChange;
    TPictureNotifyEvent OnFrameChange;
    TDownloadProgressEvent OnDownLoadProgress;
    TDownloadCancelEvent OnDownLoadCancel;
    TDownloadCompleteEvent OnDownLoadComplete;
    TDownloadErrorEvent OnDownLoadError;

private:
    // Stores Data as the picture's bytes (the frame count is counted again) and decodes them.
    void TakeData(QByteArray Data);
    void LoadPicture();
    QImage DecodeImage(int Wanted);
    void DropDecoded();
    void ResetReader();
    int ClampedFrame(int Value) const;
    void Changed();

    QByteArray FDataStream;
    bool FIsEmpty = true;
    bool FStretch = false;
    QImage FDecoded;
    int FHimetricWidth = 0;  // the decoded size in hundredths of a millimetre
    int FHimetricHeight = 0;
    int FLogPixelsX = 96;
    int FLogPixelsY = 96;
    QString FDownloadURL;
    QString FID;
    bool FAsynch = true;
    bool FDownloadBusy = false;
    int FFrame = 1;
    mutable int FFrameCount = -1;
    quint16 FScreenWidth = 0;
    quint16 FScreenHeight = 0;
    int FNextFrameTime = -1;
    int FTickCount = -1;
    // The reader kept between frames, so that stepping on reads one image instead of all before.
    std::unique_ptr<QBuffer> FReaderBuffer;
    std::unique_ptr<QImageReader> FReader;
    int FReaderImages = 0; // images FReader has read
    QImage FReaderLast;
};

// The pictures the HTML renderer loaded from source texts; it owns them.
class THTMLPictureCache {
public:
    // The most file bytes and decoded images the cache holds together (see above).
    static constexpr qint64 MaxHeldBytes = qint64(256) << 20;

    THTMLPictureCache() = default;
    THTMLPictureCache(const THTMLPictureCache&) = delete;
    THTMLPictureCache& operator=(const THTMLPictureCache&) = delete;
    ~THTMLPictureCache();
    THTMLPicture* AddPicture();
    // The first picture whose ID equals ID exactly, or null.
    THTMLPicture* FindPicture(const QString& ID) const;
    // The picture added under Key (compared exactly), now the most recently used; or null.
    THTMLPicture* FindAddress(const QString& Key);
    // A new empty picture kept under Key, the most recently used.
    THTMLPicture* AddAddress(const QString& Key);
    // Drops the least recently used pictures, never Keep, until the cache holds no more than
    // MaxBytes (or only Keep).
    void Trim(const THTMLPicture* Keep);
    qint64 HeldBytes() const;
    qint64 MaxBytes() const { return FMaxBytes; }
    void SetMaxBytes(qint64 Value) { FMaxBytes = Value; }
    int Count() const { return int(FItems.size()); }
    THTMLPicture* Items(int Index) const { return GetPicture(Index); }
    THTMLPicture* GetPicture(int Index) const;
    // Puts Value (adopted) in place of the picture at Index, which is freed.
    void SetPicture(int Index, THTMLPicture* Value);
    void ClearPictures();
    bool Animate();

private:
    struct TEntry {
        std::unique_ptr<THTMLPicture> Picture;
        QString Key;          // the address key; empty for a picture added by AddPicture
        quint64 LastUse = 0;  // FUseClock when it was last found or added
    };
    std::vector<TEntry> FItems;
    quint64 FUseClock = 0;
    qint64 FMaxBytes = MaxHeldBytes;
};

class TPictureCollection;

class TPictureItem : public QObject {
public:
    explicit TPictureItem(TPictureCollection* Collection = nullptr);
    // Copies Name, Tag and the picture of another TPictureItem; anything else raises EInvalidCast.
    void Assign(const QObject* Source);
    THTMLPicture* Picture() const { return FPicture.get(); }
    // Copies Value into the item's own picture; the item never adopts it.
    void SetPicture(const THTMLPicture* Value);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    QString Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    TPictureCollection* Collection() const { return FCollection; }

private:
    std::unique_ptr<THTMLPicture> FPicture;
    int FTag = 0;
    QString FName;
    TPictureCollection* FCollection;
};

class TPictureCollection {
public:
    explicit TPictureCollection(QObject* Owner = nullptr) : FOwner(Owner) {}
    TPictureCollection(const TPictureCollection&) = delete;
    TPictureCollection& operator=(const TPictureCollection&) = delete;
    QObject* GetOwner() const { return FOwner; }
    int Count() const { return int(FItems.size()); }
    TPictureItem* Items(int Index) const;
    // Copies Value into the item at Index.
    void SetItems(int Index, const TPictureItem* Value);
    TPictureItem* Add();
    // A new item, appended at the end like Add.
    TPictureItem* Insert(int Index);
    void Clear() { FItems.clear(); }
    // Replaces the items by copies of Source's.
    void Assign(const TPictureCollection& Source);
    bool Animate();

private:
    QObject* FOwner;
    std::vector<std::unique_ptr<TPictureItem>> FItems;
};

// Named pictures a window hands to grids (PictureContainer); it owns its collection.
class TPictureContainer : public QObject {
public:
    explicit TPictureContainer(QObject* Owner = nullptr);
    ~TPictureContainer() override;
    TPictureCollection* Items() const { return FItems.get(); }
    // Copies Value's items; the caller keeps its collection.
    void SetItems(const TPictureCollection* Value);
    // The picture of the first item whose upper-cased Name equals Name, or null.
    THTMLPicture* FindPicture(const QString& Name) const;

private:
    std::unique_ptr<TPictureCollection> FItems;
};

enum TPicturePosition { bpTopLeft, bpTopRight, bpBottomLeft, bpBottomRight, bpCenter, bpTiled, bpStretched };

// Where THTMLImage draws a picture of size Picture in a control of size Control: one rectangle
// per copy (several when tiled, the control's whole rectangle when stretched, none for a tiled
// picture without width or height).
std::vector<QRect> PicturePlacements(TPicturePosition Position, QSize Control, QSize Picture);

// A widget (100 x 100 at creation) that shows its own picture at PicturePosition.
class THTMLImage : public QWidget {
public:
    explicit THTMLImage(QWidget* Parent = nullptr);
    ~THTMLImage() override;
    THTMLPicture* HTMLPicture() const { return FHTMLPicture.get(); }
    // Copies Value into the image's own picture and repaints.
    void SetHTMLPicture(const THTMLPicture* Value);
    TPicturePosition PicturePosition() const { return FPicturePosition; }
    void SetPicturePosition(TPicturePosition Value);
    // Takes the resolution of the image's device for its picture's size.
    void Loaded();

    TDownloadCancelEvent OnDownLoadCancel;
    TDownloadCompleteEvent OnDownLoadComplete;
    TDownloadErrorEvent OnDownLoadError;
    TDownloadProgressEvent OnDownLoadProgress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void Paint(QPainter& Canvas);

private:
    std::unique_ptr<THTMLPicture> FHTMLPicture;
    TPicturePosition FPicturePosition = bpTopLeft;
};
