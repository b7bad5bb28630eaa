#include "chaosrender.h"

#include "chains.h"
#include "chaoscolours.h"
#include "counts.h"
#include "leafplot.h"
#include "threadpool.h"
#include "tonemap.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace chaos;

namespace {

constexpr std::uint64_t ChunkPoints = 1 << 20;
constexpr int Warmup = 100;
constexpr TColor White = 0xFFFFFF, Black = 0x000000;

std::vector<Move> Moves(const ChaosInput& input) {
    std::vector<Move> moves;
    moves.reserve(input.maps.size());
    for (std::size_t k = 0; k < input.maps.size(); ++k) {
        const TAffineMap& m = input.maps[k];
        moves.push_back(Coloured({m.a, m.b, m.c, m.d, m.e, m.f, 0, 0, 0, 0}, MapColor(static_cast<int>(k))));
    }
    return moves;
}

// The palette's colours as moves' colours, for the sums.
std::vector<Move> Shades(const Palette& palette) {
    std::vector<Move> shades(palette.colours.size());
    for (std::size_t i = 0; i < shades.size(); ++i)
        shades[i] = Coloured({}, std::uint32_t{palette.colours[i][0]} | std::uint32_t{palette.colours[i][1]} << 8 |
                                     std::uint32_t{palette.colours[i][2]} << 16);
    return shades;
}

bool SumsColours(ColorMode mode) { return mode == ColorMode::ByMap || mode == ColorMode::Palette; }

// The counts' cells (HitsOnly, PackedSums, WideSums): the colours packed a pixel at a time where
// its sub-pixels fit the packed cell's bits.
int CellKind(const ChaosInput& input) {
    if (!SumsColours(input.color)) return HitsOnly;
    return input.supersample == 2 ? PackedSums : WideSums;
}

const ChaosInput& Checked(const ChaosInput& input) {
    CheckChaosInput(input);
    return input;
}

// std::lround for a v in [0, 2^31), without the library call: v - trunc(v) is exact there.
std::uint32_t RoundedHalfUp(double v) {
    const auto whole = static_cast<std::uint32_t>(v);
    return whole + (v - whole >= 0.5 ? 1U : 0U);
}

// log(1 + hits) in 16 bits, `scale` codes to a unit.
std::uint32_t DensityCode(std::uint64_t hits, double scale) {
    return std::min<std::uint32_t>(65535, RoundedHalfUp(std::log1p(static_cast<double>(hits)) * scale));
}

// The view's leaves; none when the whole figure is drawn as it is.
std::optional<LeafTable> TableOf(const ChaosInput& input, const ViewLeaves& leaves) {
    if (!leaves.cut) return std::nullopt;
    return LeafTable(leaves, input.view, input.extent, input.Rows(), input.supersample);
}

// The points to move so that about input.points land in the picture: the share that lands,
// from a short run of its own stream. A view that almost nothing reaches is not chased further.
std::uint64_t Generated(const ChaosInput& input, const std::optional<LeafTable>& table) {
    if (!table) return input.points;
    constexpr std::uint64_t PilotRounds = 1 << 12;
    constexpr std::uint64_t MostPerLanding = 16;
    const Selection selection(input.weights);
    const std::vector<Move> moves = Moves(input);
    const WorldPoint start = ChaosStart(input.maps.front());
    Chains8 chains{};
    std::fill(std::begin(chains.x), std::end(chains.x), start.x);
    std::fill(std::begin(chains.y), std::end(chains.y), start.y);
    // The leaves' own pixels decide landing; only the bounds of this frame are read.
    const int cols = (input.extent + 1) * input.supersample, rows = (input.Rows() + 1) * input.supersample;
    const Frame whole{input.view.x1, input.view.y1, 0, 0, std::max(cols, rows) - 1 + 0.75, cols - 1,
                      (cols + TileWidth - 1) / TileWidth, 0, rows, rows - 1, &*table};
    const Counter<1> none{nullptr, nullptr, nullptr};
    Stream stream = ChunkStream(input.seed, ~std::uint64_t{0});
    chains.Rounds<false>(Warmup, stream, selection, moves.data(), whole, none);
    std::uint64_t landed = 0;
    std::uint32_t pixels[Chains];
    for (std::uint64_t r = 0; r < PilotRounds; ++r) {
        chains.Rounds<false>(1, stream, selection, moves.data(), whole, none);
        chains.LeafPixels(stream, *table, whole, pixels);
        for (const std::uint32_t pixel : pixels) landed += pixel != NoPixel ? 1 : 0;
    }
    const std::uint64_t moved = PilotRounds * Chains;
    if (landed * MostPerLanding <= moved) return std::min(MaxChaosPoints, input.points * MostPerLanding);
    const long double wanted = static_cast<long double>(input.points) * moved / landed;
    return static_cast<std::uint64_t>(std::min<long double>(MaxChaosPoints, std::ceil(wanted)));
}

// One pass over the work: `pieces` handed out in any order, each to one thread.
struct Stage {
    ChaosPass pass;
    int strip;
    std::size_t pieces;
};

}  // namespace

// The render as a job of the pool: its passes in order, each cut into pieces (a chunk of points,
// a row, a megabyte of counts), a pass opening once the last piece of the one before has ended.
// The picture's passes put each row in under the lock, so that a snapshot never waits long.
// Its fields go in the order of the passes that use them, not by size: one job a render.
class ChaosRender::Job {  // NOLINT(clang-analyzer-optin.performance.Padding)
public:
    explicit Job(const ChaosInput& value);

    // The pool's calls (PoolJob).
    bool RunPiece();
    bool Over() const { return stopped_.load(); }

    void Cancel();
    // Helps with the pieces until the render is finished, or cancelled and let go of by every thread.
    void Wait();
    ChaosImage Snapshot() const;
    ChaosImage TakeImage();

    const ChaosInput input;
    const ViewLeaves leaves;
    const std::optional<LeafTable> table;
    const std::uint64_t generated;  // points moved, of which about input.points land
    int strips = 1;
    int arrays = 1;
    std::atomic<bool> finished{false};
    std::atomic<ChaosPass> pass{ChaosPass::Background};
    std::atomic<std::uint64_t> done{0};
    mutable std::atomic<std::uint64_t> late{0};

private:
    // Before each block of work: false once cancelled. After it: counted when the cancel came meanwhile.
    bool Going() const { return !cancel_.load(std::memory_order_relaxed); }
    void BlockEnded() const {
        if (cancel_.load(std::memory_order_relaxed)) late.fetch_add(1, std::memory_order_relaxed);
    }
    void Run(const Stage& stage, std::size_t piece, int slot);
    // Opens stage `next`, or ends the render after the last; under plan_.
    void Open(std::size_t next);
    void Stop();  // under plan_

    // The picture's rows of background, a row at a time, into `target`; false once cancelled
    // when `stoppable`.
    bool MakeBlank(ChaosImage& target, bool stoppable) const;
    template <int Lanes>
    void RunChunk(std::uint64_t chunk, const Frame& frame, const Counter<Lanes>& counter);
    // A group's lit pixels counted by density code as its rows are made, for the tone: by hits
    // where the code comes from the table of the fewest (codeOf_), one by one past it.
    struct Tally {
        std::vector<std::uint32_t> byHits;
        std::vector<std::uint16_t> beyond;
    };
    // One row of pixels of the strip from the counts so far: colours or mean colours into `line`,
    // density codes into `codes` (into `line` in the untoned density mode), coverage into `alpha`
    // when kept; its lit pixels into `tally` when given.
    void WriteRow(std::uint8_t* line, std::uint16_t* codes, std::uint8_t* alpha, const Frame& f, int r, std::uint32_t& most,
                  Tally* tally = nullptr) const;
    void WriteStrip(ChaosImage& target, std::vector<std::uint16_t>& codes, std::vector<std::uint8_t>& cover, int strip,
                    std::uint32_t& most) const;
    // A row's final colours from its codes, coverage (none: whole) and mean colours, in place in
    // `line`; its alpha and deep values where asked.
    void ToneRow(std::uint8_t* line, std::uint8_t* alpha, std::uint16_t* deep, const std::uint16_t* codes, const std::uint8_t* cover,
                 const ToneTable& tone) const;
    // ToneRow for row y of `target`, whose codes and coverage are the picture's.
    void ToneImageRow(ChaosImage& target, const std::vector<std::uint16_t>& codes, const std::vector<std::uint8_t>& cover,
                      const ToneTable& tone, int y) const;
    // The density code of `hits`: log(1 + hits) in 16 bits.
    std::uint32_t CodeOf(std::uint64_t hits) const { return hits < codeOf_.size() ? codeOf_[hits] : DensityCode(hits, codeScale_); }
    // Where a row's coverage goes: the picture's alpha, or beside the codes when toned with sub-pixels.
    bool KeepsCover() const { return toned_ ? sub_ > 1 : input.alpha; }
    void StripGroup(int strip, int first, int last);
    void ColourRows(int first, int last);
    // Density codes to colours in rows [first, last) of `target`.
    static void ColourCodes(ChaosImage& target, const std::vector<TColor>& colours, int first, int last);
    // The colour of each density code up to the most hits' code.
    std::vector<TColor> CodeColours(std::uint32_t most) const;
    Frame StripFrame(int strip) const;
    int StripPixelRows(int strip) const { return std::min(stripRows_, rows_ - strip * stripRows_) / sub_; }
    // The picture's passes hand out rows a group at a time, so that handing them out costs little
    // beside the rows' work.
    std::size_t GroupsOf(int rows) const { return (static_cast<std::size_t>(rows) + groupRows_ - 1) / groupRows_; }
    // The rows [first, last) of group `piece` of `rows`.
    std::pair<int, int> Group(std::size_t piece, int rows) const {
        const std::size_t first = piece * groupRows_;
        return {static_cast<int>(first), static_cast<int>(std::min(first + groupRows_, static_cast<std::size_t>(rows)))};
    }

    Selection selection_;
    std::vector<Move> moves_;
    Columns columns_;
    bool wide_;
    WorldPoint start_;
    int lanes_, sub_;
    int limit_;  // pieces running at once: the threads asked for
    std::size_t groupRows_;
    int width_, height_;  // the picture's pixels
    int cols_, rows_;     // the counts' sub-pixels
    int stripRows_;       // sub-pixel rows, whole pixel rows
    bool toned_;          // density codes kept beside the colours, made final at the end
    std::uint64_t chunks_;
    double codeScale_;
    std::vector<std::uint16_t> codeOf_;  // the codes of the fewest hits, the most pixels' own
    std::array<TColor, 256> palette_;  // the density colours, a code's 256th each
    std::vector<double> tintPlace_, tintSpeed_;
    std::vector<Move> shades_;
    Tints tints_;
    std::vector<Stage> stages_;
    std::atomic<bool> cancel_{false}, stopped_{false};

    mutable std::mutex plan_;  // guards what follows, to mutex_
    std::condition_variable changed_;
    std::size_t stage_ = 0, next_ = 0, ended_ = 0;
    int running_ = 0;
    std::vector<int> freeArrays_;  // the counts' arrays no chunk is using
    std::uint64_t version_ = 0;    // bumped when pieces may be taken again, and at the end

    mutable std::mutex mutex_;  // guards what follows
    CountArrays counts_;
    ChaosImage image_;  // finished strips; in density mode their codes until the end; empty until made
    std::vector<std::uint16_t> codes_;  // toned: each pixel's density code
    std::vector<std::uint8_t> cover_;   // toned with sub-pixels: each pixel's share of them hit, of 255
    std::vector<std::uint64_t> coded_;  // toned: the lit pixels of each density code in the strips made
    std::optional<ToneTable> tone_;     // toned: the curve at the picture's codes, once the strips are done
    int counting_ = -1;  // the strip whose counts are live
    std::uint32_t maxCode_ = 0;
    std::vector<TColor> colours_;    // of the density codes, once the strips are done
    std::vector<bool> colouredRow_;  // the rows turned from density codes to colours; empty before
    bool coloured_ = false;
};

namespace {

int Arrays(const ChaosInput& input, std::uint64_t chunks) {
    // More arrays than threads that can count at once would only thin the strips.
    const auto most = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::min(input.threads, ThreadPool::Shared().Size())), chunks);
    return static_cast<int>(std::max<std::uint64_t>(most, 1));
}

// What the picture holds beside the counts while they are made: its colours, and toned, each
// pixel's density code and coverage.
std::size_t PictureBytes(const ChaosInput& input) {
    const auto width = static_cast<std::size_t>(input.extent) + 1, height = static_cast<std::size_t>(input.Rows()) + 1;
    std::size_t bytes = ((width * 3 + 3) & ~std::size_t{3}) * height;
    if (input.tone.on && input.color != ColorMode::None)
        bytes += width * height * (input.supersample > 1 ? 3 : 2);
    else if (input.alpha)
        bytes += width * height;
    return bytes;
}

// The counts take what the budget allows and what the picture leaves of the render's ceiling,
// so that the largest pictures stay within 2 GB, in more strips; never less than a floor.
constexpr std::size_t RenderCeiling = std::size_t{1664} << 20, LeastCounts = std::size_t{64} << 20;
std::size_t CountBytes(const ChaosInput& input) {
    const std::size_t picture = PictureBytes(input);
    const std::size_t left = picture < RenderCeiling ? RenderCeiling - picture : 0;
    return std::min(input.countBudget, std::max(left, LeastCounts));
}

// Whole pixel rows of sub-pixels, and a strip's pixels within 32-bit indices.
int StripRows(const ChaosInput& input, int arrays) {
    const auto sub = static_cast<std::size_t>(input.supersample);
    const std::size_t width = (static_cast<std::size_t>(input.extent) + 1) * sub;
    const std::size_t height = (static_cast<std::size_t>(input.Rows()) + 1) * sub;
    const std::size_t row = CountArrays::Bytes(CellKind(input), width * 4) / 4 * static_cast<std::size_t>(arrays);
    const std::size_t most = std::min(height, (std::size_t{1} << 31) / width);
    return static_cast<int>(std::max(sub, std::clamp<std::size_t>(CountBytes(input) / row, 1, most) / sub * sub));
}

std::size_t TiledPixels(int width, int rows) {
    return static_cast<std::size_t>((width + TileWidth - 1) / TileWidth) * static_cast<std::size_t>((rows + TileHeight - 1) / TileHeight) *
           TilePixels;
}

}  // namespace

ChaosRender::Job::Job(const ChaosInput& value)
    : input(Checked(value)),
      leaves(FindViewLeaves(input.maps, input.weights, input.view)),
      table(TableOf(input, leaves)),
      generated(Generated(input, table)),
      arrays(Arrays(input, (generated + ChunkPoints - 1) / ChunkPoints)),
      selection_(input.weights),
      moves_(Moves(input)),
      columns_(moves_),
      wide_(input.vectorLanes && HasWideLanes()),
      start_(ChaosStart(input.maps.front())),
      lanes_(CellKind(input)),
      sub_(input.supersample),
      limit_(std::max(1, std::min(input.threads, ThreadPool::Shared().Size()))),
      groupRows_(std::max<std::size_t>(1, (std::size_t{1} << 16) / static_cast<std::size_t>(input.extent + 1))),
      width_(input.extent + 1),
      height_(input.Rows() + 1),
      cols_(width_ * sub_),
      rows_(height_ * sub_),
      stripRows_(StripRows(input, arrays)),
      toned_(input.tone.on && input.color != ColorMode::None),
      chunks_((generated + ChunkPoints - 1) / ChunkPoints),
      codeScale_(65535 / std::log1p(static_cast<double>(input.points))),
      palette_(DensityPalette(input.blackBackground)),
      counts_(arrays, lanes_, TiledPixels(cols_, stripRows_), mutex_) {
    if (input.color == ColorMode::Palette) {
        const std::vector<MapTint> tints = input.tints.empty() ? SpreadTints(input.maps.size()) : input.tints;
        for (const MapTint& t : tints) tintPlace_.push_back(t.position), tintSpeed_.push_back(t.speed);
        // The vector lanes read eight at once.
        tintPlace_.resize(std::max<std::size_t>(tintPlace_.size(), Chains));
        tintSpeed_.resize(tintPlace_.size());
        shades_ = Shades(input.palette);
        tints_ = {tintPlace_.data(), tintSpeed_.data(), shades_.data()};
    }
    strips = (rows_ + stripRows_ - 1) / stripRows_;
    stages_.push_back({ChaosPass::Background, 0, 1});
    for (int strip = 0; strip < strips; ++strip) {
        if (strip > 0) stages_.push_back({ChaosPass::Clearing, strip, counts_.ClearPieces() * static_cast<std::size_t>(arrays)});
        stages_.push_back({ChaosPass::Counting, strip, chunks_});
        stages_.push_back({ChaosPass::StripPixels, strip, GroupsOf(StripPixelRows(strip))});
    }
    if (toned_ || input.color == ColorMode::Density) stages_.push_back({ChaosPass::DensityColours, 0, GroupsOf(height_)});
    if (toned_) codes_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    codeOf_.resize(std::min<std::uint64_t>(input.points, 4095) + 1);
    for (std::size_t hits = 1; hits < codeOf_.size(); ++hits) codeOf_[hits] = static_cast<std::uint16_t>(DensityCode(hits, codeScale_));
    if (toned_ && sub_ > 1) cover_.assign(codes_.size(), 0);
    for (int a = arrays - 1; a >= 0; --a) freeArrays_.push_back(a);
}

// Sub-pixels split each pixel evenly: the grid's rule scaled by their count and shifted so that
// a pixel's centre lies between its middle ones.
Frame ChaosRender::Job::StripFrame(int strip) const {
    const TViewWindow& v = input.view;
    const int row0 = strip * stripRows_;
    const double sx = input.extent / (v.x2 - v.x1), sy = input.Rows() / (v.y2 - v.y1);
    const double shift = (sub_ - 1) / (2.0 * sub_);
    const double x1 = sub_ == 1 ? v.x1 : v.x1 - shift / sx, y1 = sub_ == 1 ? v.y1 : v.y1 - shift / sy;
    return {x1, y1, sx * sub_, sy * sub_, std::max(cols_, rows_) - 1 + 0.75,
            cols_ - 1, (cols_ + TileWidth - 1) / TileWidth, row0, std::min(stripRows_, rows_ - row0), rows_ - 1 - row0,
            table ? &*table : nullptr};
}

bool ChaosRender::Job::RunPiece() {
    std::unique_lock lock(plan_);
    if (stopped_.load() || !Going()) return false;
    const Stage& stage = stages_[stage_];
    if (next_ >= stage.pieces || running_ >= limit_) return false;
    int slot = -1;
    if (stage.pass == ChaosPass::Counting) {
        if (freeArrays_.empty()) return false;
        slot = freeArrays_.back();
        freeArrays_.pop_back();
    }
    const std::size_t piece = next_++;
    ++running_;
    lock.unlock();
    Run(stage, piece, slot);
    lock.lock();
    const bool full = running_-- == limit_;
    if (slot >= 0) freeArrays_.push_back(slot);
    if (slot >= 0 || full) {
        // Threads turned away meanwhile may take a piece again.
        ++version_;
        changed_.notify_all();
        if (full) ThreadPool::Shared().Wake();
    }
    if (!Going()) {
        if (running_ == 0) Stop();
    } else if (++ended_ == stage.pieces) {
        Open(stage_ + 1);
    }
    return true;
}

void ChaosRender::Job::Open(std::size_t next) {
    const Stage& ended = stages_[stage_];
    {
        const std::lock_guard lock(mutex_);
        if (ended.pass == ChaosPass::StripPixels) counting_ = -1;
        if (ended.pass == ChaosPass::DensityColours) coloured_ = true;
        if (next == stages_.size()) {
            coloured_ = true;
            counts_.Release();  // the picture and its file alone share the memory from here
            codes_ = {};
            cover_ = {};
            coded_ = {};
        } else if (stages_[next].pass == ChaosPass::Counting) {
            counting_ = stages_[next].strip;
            counts_.ForgetSpill();
        } else if (stages_[next].pass == ChaosPass::DensityColours) {
            counts_.Release();  // the tone's alpha and deep values take their room
            colours_ = CodeColours(maxCode_);
            colouredRow_.assign(static_cast<std::size_t>(height_), false);
            if (toned_) {
                tone_.emplace(input.tone, coded_, codeScale_);
                const std::size_t pixels = codes_.size();
                if (input.alpha) image_.alpha.assign(pixels, 0);
                if (input.deep) image_.deep.assign(pixels * 4, 0);
            }
        }
    }
    stage_ = next;
    next_ = ended_ = 0;
    if (next == stages_.size()) {
        finished.store(true);
        pass.store(ChaosPass::Done);
        Stop();
        return;
    }
    pass.store(stages_[next].pass);
    ++version_;
    changed_.notify_all();
    ThreadPool::Shared().Wake();
}

// The pool is told, so that it lets go of the job, and of its memory, at once.
void ChaosRender::Job::Stop() {
    stopped_.store(true);
    ++version_;
    changed_.notify_all();
    ThreadPool::Shared().Wake();
}

void ChaosRender::Job::Cancel() {
    cancel_.store(true);
    const std::lock_guard lock(plan_);
    if (running_ == 0 && !stopped_.load()) Stop();
}

void ChaosRender::Job::Wait() {
    for (;;) {
        std::unique_lock lock(plan_);
        if (stopped_.load()) return;
        const std::uint64_t seen = version_;
        lock.unlock();
        if (RunPiece()) continue;
        lock.lock();
        changed_.wait(lock, [&] { return stopped_.load() || version_ != seen; });
    }
}

void ChaosRender::Job::Run(const Stage& stage, std::size_t piece, int slot) {
    switch (stage.pass) {
    case ChaosPass::Background: {
        ChaosImage blank;
        if (!MakeBlank(blank, true)) return;
        const std::lock_guard lock(mutex_);
        image_ = std::move(blank);
        return;
    }
    case ChaosPass::Clearing: {
        const std::size_t perArray = counts_.ClearPieces();
        counts_.Clear(static_cast<int>(piece / perArray), piece % perArray);
        BlockEnded();
        return;
    }
    case ChaosPass::Counting: {
        const Frame frame = StripFrame(stage.strip);
        if (lanes_ == HitsOnly)
            RunChunk(piece, frame, counts_.CounterOf<HitsOnly>(slot));
        else if (lanes_ == PackedSums)
            RunChunk(piece, frame, counts_.CounterOf<PackedSums>(slot));
        else
            RunChunk(piece, frame, counts_.CounterOf<WideSums>(slot));
        return;
    }
    case ChaosPass::StripPixels: {
        const auto [first, last] = Group(piece, StripPixelRows(stage.strip));
        StripGroup(stage.strip, first, last);
        BlockEnded();
        return;
    }
    case ChaosPass::DensityColours: {
        const auto [first, last] = Group(piece, height_);
        ColourRows(first, last);
        BlockEnded();
        return;
    }
    case ChaosPass::Done: return;
    }
}

template <int Lanes>
void ChaosRender::Job::RunChunk(std::uint64_t chunk, const Frame& frame, const Counter<Lanes>& counter) {
    const std::uint64_t n = std::min(ChunkPoints, generated - chunk * ChunkPoints);
    Stream stream = ChunkStream(input.seed, chunk);
    Chains8 chains{};
    if (input.color == ColorMode::Palette) {
        chains.tints = &tints_;
        std::fill(std::begin(chains.tint), std::end(chains.tint), tintPlace_.front());
    }
    std::fill(std::begin(chains.x), std::end(chains.x), start_.x);
    std::fill(std::begin(chains.y), std::end(chains.y), start_.y);
    std::fill(std::begin(chains.pending), std::end(chains.pending), NoPixel);
    AdvanceChains<false>(wide_, chains, Warmup, stream, selection_, moves_, columns_, frame, counter);
    for (std::uint64_t rounds = n / Chains; rounds > 0;) {
        if (!Going()) return;
        const std::uint64_t block = std::min(rounds, ChaosBlockPoints / Chains);
        AdvanceChains<true>(wide_, chains, block, stream, selection_, moves_, columns_, frame, counter);
        chains.Drain(moves_.data(), counter);
        rounds -= block;
        done.fetch_add(block * Chains, std::memory_order_relaxed);
        BlockEnded();
    }
    chains.Tail(static_cast<int>(n % Chains), stream, selection_, moves_.data(), frame, counter);
    done.fetch_add(n % Chains, std::memory_order_relaxed);
}

bool ChaosRender::Job::MakeBlank(ChaosImage& target, bool stoppable) const {
    target.width = width_;
    target.height = height_;
    target.stride = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> row(target.stride, 0);
    if (input.color != ColorMode::Density || toned_)
        for (int x = 0; x < width_; ++x) PutRgb(row.data() + static_cast<std::size_t>(x) * 3, input.blackBackground ? Black : White);
    if (input.alpha && !toned_) target.alpha.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    target.rgb.clear();
    target.rgb.reserve(target.stride * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        if (stoppable && !Going()) return false;
        target.rgb.insert(target.rgb.end(), row.begin(), row.end());
        if (stoppable) BlockEnded();
    }
    return true;
}

namespace {

// `share` of `whole` parts of `top` on `base`, a channel at a time.
TColor Blend(TColor top, TColor base, std::uint32_t share, std::uint32_t whole) {
    TColor mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t a = top >> shift & 0xFF, b = base >> shift & 0xFF;
        mixed |= ((a * share + b * (whole - share) + whole / 2) / whole) << shift;
    }
    return mixed;
}

}  // namespace

void ChaosRender::Job::WriteRow(std::uint8_t* line, std::uint16_t* codes, std::uint8_t* alpha, const Frame& f, int r,
                                std::uint32_t& most, Tally* tally) const {
    const TColor background = input.blackBackground ? Black : White;
    const auto whole = static_cast<std::uint32_t>(sub_ * sub_);
    // Hits alone: the row's counts read in one sweep, sub-pixel row by sub-pixel row.
    std::vector<std::uint64_t> rowHits(lanes_ == HitsOnly ? static_cast<std::size_t>(width_) : 0);
    std::vector<std::uint8_t> rowCovered(rowHits.size());
    if (lanes_ == HitsOnly) counts_.RowHits(r, sub_, width_, f.tilesPerRow, rowHits.data(), rowCovered.data());
    for (int c = 0; c < width_; ++c) {
        std::array<std::uint64_t, 4> sum{};
        std::uint32_t covered = 0;
        if (lanes_ == HitsOnly) {
            sum[0] = rowHits[static_cast<std::size_t>(c)];
            covered = rowCovered[static_cast<std::size_t>(c)];
        } else if (lanes_ == PackedSums) {
            const std::size_t cell = PackedCell(TiledIndex(r * sub_, c * sub_, f.tilesPerRow));
            sum = counts_.Totals(cell);
            covered = static_cast<std::uint32_t>(std::popcount(counts_.Covered(cell)));
        } else {
            for (int i = 0; i < sub_; ++i)
                for (int j = 0; j < sub_; ++j) {
                    const std::array<std::uint64_t, 4> one = counts_.Totals(TiledIndex(r * sub_ + i, c * sub_ + j, f.tilesPerRow));
                    for (std::size_t l = 0; l < 4; ++l) sum[l] += one[l];
                    covered += one[0] != 0;
                }
        }
        std::uint8_t* p = line + static_cast<std::size_t>(c) * 3;
        const std::uint64_t hits = sum[0];
        const std::uint32_t code = CodeOf(hits);
        if (alpha) alpha[c] = static_cast<std::uint8_t>((covered * 255 + whole / 2) / whole);
        if (toned_) {
            codes[c] = static_cast<std::uint16_t>(code);
            if (tally && hits != 0) {
                if (hits < tally->byHits.size())
                    ++tally->byHits[hits];
                else
                    tally->beyond.push_back(static_cast<std::uint16_t>(code));
            }
            if (hits != 0 && lanes_ != HitsOnly)
                for (std::size_t l = 0; l < 3; ++l) p[l] = static_cast<std::uint8_t>((sum[l + 1] + hits / 2) / hits);
        } else if (input.color == ColorMode::Density) {
            p[0] = static_cast<std::uint8_t>(code & 0xFF);
            p[1] = static_cast<std::uint8_t>(code >> 8);
            most = std::max(most, code);
        } else if (hits == 0) {
            PutRgb(p, background);
        } else {
            TColor top = input.pointColor;
            if (input.color != ColorMode::None) {
                top = 0;
                for (std::size_t l = 0; l < 3; ++l) top |= static_cast<TColor>((sum[l + 1] + hits / 2) / hits) << (8 * l);
            }
            PutRgb(p, covered == whole || input.alpha ? top : Blend(top, background, covered, whole));
        }
    }
}

void ChaosRender::Job::WriteStrip(ChaosImage& target, std::vector<std::uint16_t>& codes, std::vector<std::uint8_t>& cover,
                                  int strip, std::uint32_t& most) const {
    const Frame f = StripFrame(strip);
    const int y0 = f.row0 / sub_;
    std::vector<std::uint8_t>& covered = toned_ ? cover : target.alpha;
    for (int r = 0; r < StripPixelRows(strip); ++r) {
        const std::size_t y = static_cast<std::size_t>(y0) + static_cast<std::size_t>(r), at = y * static_cast<std::size_t>(width_);
        WriteRow(target.rgb.data() + y * target.stride, codes.empty() ? nullptr : codes.data() + at,
                 covered.empty() ? nullptr : covered.data() + at, f, r, most);
    }
}

// A group of rows made outside the lock (the strip's counts no longer change), copied in under it.
void ChaosRender::Job::StripGroup(int strip, int first, int last) {
    const Frame f = StripFrame(strip);
    const std::size_t w = static_cast<std::size_t>(width_), n = static_cast<std::size_t>(last - first);
    const std::size_t y0 = static_cast<std::size_t>(f.row0 / sub_) + static_cast<std::size_t>(first);
    std::vector<std::uint8_t> rgb(n * image_.stride), alpha(KeepsCover() ? n * w : 0);
    std::vector<std::uint16_t> codes(toned_ ? n * w : 0);
    {
        // A toned row keeps the background where nothing was drawn.
        const std::lock_guard lock(mutex_);
        std::memcpy(rgb.data(), image_.rgb.data() + y0 * image_.stride, rgb.size());
    }
    std::uint32_t most = 0;
    Tally tally{std::vector<std::uint32_t>(toned_ ? codeOf_.size() : 0), {}};
    for (std::size_t i = 0; i < n; ++i)
        WriteRow(rgb.data() + i * image_.stride, codes.empty() ? nullptr : codes.data() + i * w, alpha.empty() ? nullptr : alpha.data() + i * w,
                 f, first + static_cast<int>(i), most, toned_ ? &tally : nullptr);
    const std::lock_guard lock(mutex_);
    if (toned_) {
        // The tone's histogram, tallied here beside the other groups' work, not over every pixel at the end.
        if (coded_.empty()) coded_.assign(std::size_t{65536}, 0);
        for (std::size_t hits = 1; hits < tally.byHits.size(); ++hits) coded_[codeOf_[hits]] += tally.byHits[hits];
        for (const std::uint16_t code : tally.beyond) ++coded_[code];
    }
    std::memcpy(image_.rgb.data() + y0 * image_.stride, rgb.data(), rgb.size());
    if (!codes.empty()) std::copy(codes.begin(), codes.end(), codes_.begin() + static_cast<std::ptrdiff_t>(y0 * w));
    if (!alpha.empty()) std::copy(alpha.begin(), alpha.end(), (toned_ ? cover_ : image_.alpha).begin() + static_cast<std::ptrdiff_t>(y0 * w));
    maxCode_ = std::max(maxCode_, most);
}

void ChaosRender::Job::ToneRow(std::uint8_t* line, std::uint8_t* alpha, std::uint16_t* deep, const std::uint16_t* codes,
                               const std::uint8_t* cover, const ToneTable& tone) const {
    const TColor background = input.blackBackground ? Black : White;
    const double under[3] = {(background & 0xFF) / 255.0, (background >> 8 & 0xFF) / 255.0, (background >> 16 & 0xFF) / 255.0};
    // Where nothing was drawn, most of a picture: the background, worked out once a row.
    std::uint8_t blank[3];
    std::uint16_t deepBlank[4];
    for (int l = 0; l < 3; ++l) {
        blank[l] = static_cast<std::uint8_t>(RoundedHalfUp(under[l] * 255));
        deepBlank[l] = static_cast<std::uint16_t>(RoundedHalfUp(under[l] * 65535));
    }
    deepBlank[3] = input.alpha ? 0 : 65535;
    for (std::size_t x = 0; x < static_cast<std::size_t>(width_); ++x) {
        std::uint8_t* p = line + x * 3;
        const std::uint16_t code = codes[x];
        if (code == 0) {
            std::memcpy(p, blank, sizeof blank);
            if (alpha) alpha[x] = 0;
            if (deep) std::memcpy(deep + x * 4, deepBlank, sizeof deepBlank);
            continue;
        }
        const double a = tone.Alpha(code) * (cover ? cover[x] / 255.0 : 1.0);
        double out[3];
        if (input.color == ColorMode::Density) {
            const TColor c = DensityColor(a, input.blackBackground);
            for (int l = 0; l < 3; ++l) out[l] = (c >> (8 * l) & 0xFF) / 255.0;
        } else {
            double shaded[3];
            tone.Shade(code, a, p, shaded);
            for (int l = 0; l < 3; ++l)
                out[l] = input.alpha ? (a > 0 ? std::min(1.0, shaded[l] / a) : 0) : shaded[l] + (1 - a) * under[l];
        }
        for (int l = 0; l < 3; ++l) p[l] = static_cast<std::uint8_t>(RoundedHalfUp(out[l] * 255));
        if (alpha) alpha[x] = static_cast<std::uint8_t>(RoundedHalfUp(a * 255));
        if (deep) {
            std::uint16_t* d = deep + x * 4;
            for (int l = 0; l < 3; ++l) d[l] = static_cast<std::uint16_t>(RoundedHalfUp(out[l] * 65535));
            d[3] = static_cast<std::uint16_t>(input.alpha ? RoundedHalfUp(a * 65535) : 65535);
        }
    }
}

void ChaosRender::Job::ToneImageRow(ChaosImage& target, const std::vector<std::uint16_t>& codes, const std::vector<std::uint8_t>& cover,
                                    const ToneTable& tone, int y) const {
    const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    ToneRow(target.rgb.data() + static_cast<std::size_t>(y) * target.stride, target.alpha.empty() ? nullptr : target.alpha.data() + first,
            target.deep.empty() ? nullptr : target.deep.data() + first * 4, codes.data() + first,
            cover.empty() ? nullptr : cover.data() + first, tone);
}

// Only the piece colouring a group of rows writes them: their codes are read without the lock,
// and the colours put in under it.
void ChaosRender::Job::ColourRows(int first, int last) {
    const std::size_t w = static_cast<std::size_t>(width_), n = static_cast<std::size_t>(last - first);
    const std::size_t y0 = static_cast<std::size_t>(first), at = y0 * w;
    ChaosImage rows{width_, last - first, image_.stride, std::vector<std::uint8_t>(n * image_.stride), {}, {}};
    {
        const std::lock_guard lock(mutex_);
        std::memcpy(rows.rgb.data(), image_.rgb.data() + y0 * image_.stride, rows.rgb.size());
    }
    if (toned_) {
        // The codes and coverage no longer change; the colours, alpha and deep values go in together.
        if (!image_.alpha.empty()) rows.alpha.resize(n * w);
        if (!image_.deep.empty()) rows.deep.resize(n * w * 4);
        for (std::size_t i = 0; i < n; ++i)
            ToneRow(rows.rgb.data() + i * image_.stride, rows.alpha.empty() ? nullptr : rows.alpha.data() + i * w,
                    rows.deep.empty() ? nullptr : rows.deep.data() + i * w * 4, codes_.data() + at + i * w,
                    cover_.empty() ? nullptr : cover_.data() + at + i * w, *tone_);
    } else {
        ColourCodes(rows, colours_, 0, rows.height);
    }
    const std::lock_guard lock(mutex_);
    std::memcpy(image_.rgb.data() + y0 * image_.stride, rows.rgb.data(), rows.rgb.size());
    if (!rows.alpha.empty()) std::copy(rows.alpha.begin(), rows.alpha.end(), image_.alpha.begin() + static_cast<std::ptrdiff_t>(at));
    if (!rows.deep.empty()) std::copy(rows.deep.begin(), rows.deep.end(), image_.deep.begin() + static_cast<std::ptrdiff_t>(at * 4));
    std::fill(colouredRow_.begin() + first, colouredRow_.begin() + last, true);
}

std::vector<TColor> ChaosRender::Job::CodeColours(std::uint32_t most) const {
    std::vector<TColor> colours(std::size_t{most} + 1, input.blackBackground ? Black : White);
    for (std::uint32_t code = 1; code <= most; ++code)
        colours[code] = palette_[std::max<std::uint32_t>(1, (code * 255 + most / 2) / most)];
    return colours;
}

void ChaosRender::Job::ColourCodes(ChaosImage& target, const std::vector<TColor>& colours, int first, int last) {
    for (int y = first; y < last; ++y) {
        std::uint8_t* line = target.rgb.data() + static_cast<std::size_t>(y) * target.stride;
        for (int x = 0; x < target.width; ++x) {
            std::uint8_t* p = line + static_cast<std::size_t>(x) * 3;
            PutRgb(p, colours[std::min(p[0] | static_cast<std::size_t>(p[1]) << 8, colours.size() - 1)]);
        }
    }
}

ChaosImage ChaosRender::Job::Snapshot() const {
    const std::lock_guard lock(mutex_);
    ChaosImage copy = image_;
    if (coloured_) return copy;
    if (copy.rgb.empty()) MakeBlank(copy, false);
    std::uint32_t most = maxCode_;
    std::vector<std::uint16_t> codes = codes_;
    std::vector<std::uint8_t> cover = cover_;
    if (counting_ >= 0) WriteStrip(copy, codes, cover, counting_, most);
    if (toned_) {
        const ToneTable tone(input.tone, codes.data(), codes.size(), codeScale_);
        for (int y = 0; y < copy.height; ++y)
            if (colouredRow_.empty() || !colouredRow_[static_cast<std::size_t>(y)]) ToneImageRow(copy, codes, cover, tone, y);
    } else if (input.color == ColorMode::Density) {
        const std::vector<TColor> colours = CodeColours(most);
        for (int y = 0; y < copy.height; ++y)
            if (colouredRow_.empty() || !colouredRow_[static_cast<std::size_t>(y)]) ColourCodes(copy, colours, y, y + 1);
    }
    return copy;
}

ChaosImage ChaosRender::Job::TakeImage() {
    const std::lock_guard lock(mutex_);
    return std::move(image_);
}

ChaosRender::ChaosRender(const ChaosInput& input) : job_(std::make_shared<Job>(input)) {
    ThreadPool::Shared().Add({[job = job_] { return job->RunPiece(); }, [job = job_] { return job->Over(); }});
}

ChaosRender::~ChaosRender() {
    Cancel();
    Wait();
}

void ChaosRender::Cancel() { job_->Cancel(); }
void ChaosRender::Wait() { job_->Wait(); }
bool ChaosRender::Finished() const { return job_->finished.load(); }
ChaosPass ChaosRender::Pass() const { return job_->pass.load(); }
std::uint64_t ChaosRender::WorkDone() const { return job_->done.load(std::memory_order_relaxed); }
std::uint64_t ChaosRender::WorkTotal() const { return job_->generated * static_cast<std::uint64_t>(job_->strips); }
std::uint64_t ChaosRender::InView(std::uint64_t moved) const {
    return static_cast<std::uint64_t>(static_cast<long double>(moved) * job_->input.points / job_->generated);
}
bool ChaosRender::ZoomAddsDetail() const { return job_->leaves.contracting; }
int ChaosRender::Depth() const { return job_->leaves.depth; }
int ChaosRender::Strips() const { return job_->strips; }
int ChaosRender::Counters() const { return job_->arrays; }
std::uint64_t ChaosRender::BlocksAfterCancel() const { return job_->late.load(); }
ChaosImage ChaosRender::Snapshot() const { return job_->Snapshot(); }

ChaosImage ChaosRender::Result() {
    Wait();
    if (!job_->finished.load()) return Snapshot();
    return job_->TakeImage();
}

void KeepRenderMemory() noexcept {
#if defined(__GLIBC__)
    // Fixed thresholds: the allocator's own move them with the largest block freed, and trims the
    // heap as soon as twice that lies free at its top, after every render.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

ChaosImage RenderChaos(const ChaosInput& input) {
    ChaosRender render(input);
    return render.Result();
}
